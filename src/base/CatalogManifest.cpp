/*
 * Reads a catalog manifest's JSON into checked structures and writes such structures back. Parse
 * goes from the top fields down to each database and its patches through the helpers, which throw
 * ManifestError with the place named by `where`, so a caller gets either a complete manifest or an
 * exception. ToJson builds the same layout in reverse. The two lookups scan their lists in order,
 * and Parse uses one of them for its closing check.
 */
#include "base/CatalogManifest.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/Sha256.h"

namespace app {
namespace {

using Json = nlohmann::json;

const Json& Field(const Json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw ManifestError(where + " has no \"" + name + "\"");
    return *it;
}

uint64_t SizeField(const Json& object, const char* name, const std::string& where, uint64_t max) {
    const Json& value = Field(object, name, where);
    // The parser stores a whole number without a minus sign as unsigned, so -1, 1.5 and "5" all
    // fail the type test before any conversion could change them.
    if (!value.is_number_unsigned() || value.get<uint64_t>() > max)
        throw ManifestError(where + ": \"" + name + "\" is not a size up to " + std::to_string(max));
    return value.get<uint64_t>();
}

std::string HashField(const Json& object, const char* name, const std::string& where) {
    const Json& value = Field(object, name, where);
    if (!value.is_string() || !IsSha256Hex(value.get<std::string>()))
        throw ManifestError(where + ": \"" + name + "\" is not a SHA-256 in lower-case hex");
    return value.get<std::string>();
}

// Members other than these two are ignored, which lets a delta, with its "from" beside them, be
// read here too. The limit on a database's size also bounds its compressed file and patches.
ManifestBlob ReadBlob(const Json& object, const std::string& where) {
    if (!object.is_object()) throw ManifestError(where + " is not an object");
    return {SizeField(object, "size", where, CatalogManifest::MaxDatabaseBytes), HashField(object, "sha256", where)};
}

// A braced list made up of pairs that each start with a string becomes a JSON object, not an
// array.
Json BlobJson(const ManifestBlob& blob) { return Json{{"size", blob.Size}, {"sha256", blob.Sha256}}; }

}  // namespace

// The result points into Deltas, so it holds only while that vector is left unchanged; the first
// match wins.
const ManifestDelta* ManifestDatabase::DeltaFrom(std::string_view fromSha256) const {
    for (const ManifestDelta& delta : Deltas)
        if (delta.From == fromSha256) return &delta;
    return nullptr;
}

const ManifestDatabase& CatalogManifest::Database(std::string_view name) const {
    for (const ManifestDatabase& database : Databases)
        if (database.Name == name) return database;
    throw ManifestError("The manifest lists no " + std::string(name));
}

CatalogManifest CatalogManifest::Parse(std::string_view json) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // is then reported as a ManifestError like other faults in the text.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) throw ManifestError("The manifest is not a JSON object");
    const std::string top = "The manifest";
    const Json& format = Field(root, "format", top);
    if (!format.is_number_integer() || format.get<int64_t>() != Format)
        throw ManifestError("The manifest is of another format than " + std::to_string(Format));
    CatalogManifest manifest;
    const Json& version = Field(root, "version", top);
    // A number too large for int64_t fails as well: 9223372036854775808 is held as unsigned and
    // turns negative in the conversion, so it is not above 0.
    if (!version.is_number_integer() || version.get<int64_t>() <= 0)
        throw ManifestError("The manifest's version is not a positive integer");
    manifest.Version = version.get<int64_t>();
    const Json& date = Field(root, "date", top);
    if (!date.is_string() || date.get<std::string>().size() > 64)
        throw ManifestError("The manifest's date is not a short text");
    manifest.Date = date.get<std::string>();
    manifest.AddonCount = static_cast<int64_t>(SizeField(root, "addons", top, 100'000'000));
    const Json& databases = Field(root, "databases", top);
    if (!databases.is_array()) throw ManifestError("The manifest's databases are not a list");
    for (const Json& entry : databases) {
        if (!entry.is_object()) throw ManifestError("A database of the manifest is not an object");
        const Json& name = Field(entry, "name", "A database");
        if (!name.is_string()) throw ManifestError("A database's name is not a text");
        ManifestDatabase database;
        database.Name = name.get<std::string>();
        // The name is still unchecked text from the manifest, so messages carry at most its first
        // 40 bytes.
        const std::string where = "The database " + database.Name.substr(0, 40);
        if (std::find(std::begin(DatabaseNames), std::end(DatabaseNames), database.Name) == std::end(DatabaseNames))
            throw ManifestError(where + " is not one the app knows");
        for (const ManifestDatabase& earlier : manifest.Databases)
            if (earlier.Name == database.Name) throw ManifestError(where + " is listed twice");
        database.Size = SizeField(entry, "size", where, MaxDatabaseBytes);
        database.Sha256 = HashField(entry, "sha256", where);
        database.Full = ReadBlob(Field(entry, "full", where), where + "'s full file");
        const Json& deltas = Field(entry, "deltas", where);
        if (!deltas.is_array() || deltas.size() > MaxDeltas)
            throw ManifestError(where + "'s deltas are not a list of at most " + std::to_string(MaxDeltas));
        for (const Json& delta : deltas) {
            if (!delta.is_object()) throw ManifestError(where + "'s delta is not an object");
            database.Deltas.push_back(
                {HashField(delta, "from", where + "'s delta"), ReadBlob(delta, where + "'s delta")});
        }
        manifest.Databases.push_back(std::move(database));
    }
    // Unknown and repeated names were refused in the loop, so finding each known name here proves
    // that every one is listed exactly once. Only the exception for an absent one matters; the
    // result is dropped.
    for (std::string_view name : DatabaseNames) manifest.Database(name);
    return manifest;
}

std::string CatalogManifest::ToJson() const {
    Json databases = Json::array();
    for (const ManifestDatabase& database : Databases) {
        // Starting from an explicit array makes a database without patches write [] and not null,
        // which Parse would refuse.
        Json deltas = Json::array();
        for (const ManifestDelta& delta : database.Deltas) {
            Json entry = BlobJson(delta.Patch);
            entry["from"] = delta.From;
            deltas.push_back(std::move(entry));
        }
        databases.push_back(Json{{"name", database.Name},
                                 {"size", database.Size},
                                 {"sha256", database.Sha256},
                                 {"full", BlobJson(database.Full)},
                                 {"deltas", std::move(deltas)}});
    }
    Json root{{"format", Format},
              {"version", Version},
              {"date", Date},
              {"addons", AddonCount},
              {"databases", std::move(databases)}};
    // Json keeps an object's keys sorted, so "addons" comes out first whatever the order above;
    // the indent of 1 puts each member on its own line.
    return root.dump(1) + "\n";
}

}  // namespace app

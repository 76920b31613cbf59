/*
 * Builds a small manifest in memory, writes it as JSON and parses it back, then spoils that JSON
 * in one way at a time and checks that parsing refuses it with a fitting reason. The hashes only
 * have the right shape; they are not computed from any data.
 */
#include "base/CatalogManifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace {
using app::CatalogManifest;
using app::ManifestError;

// A SHA-256 written in hex has 64 digits.
std::string Hash(char digit) { return std::string(64, digit); }

CatalogManifest Sample() {
    CatalogManifest manifest;
    manifest.Version = 4;
    manifest.Date = "2027-01-05T10:00:00Z";
    manifest.AddonCount = 12;
    const char* digits = "0123456789abcdef";
    // Starts at 2 because 1 is kept for the base of the deltas. A database uses up three digits,
    // so the 14 from here on are enough for four names.
    const char* digit = digits + 2;
    for (std::string_view name : CatalogManifest::DatabaseNames) {
        // A braced list is evaluated left to right, so the first database gets 2 for its own hash
        // and 3 for its full download; its patch then gets 4.
        app::ManifestDatabase database{std::string(name), 1000, Hash(*digit++), {300, Hash(*digit++)}, {}};
        database.Deltas.push_back({Hash('1'), {40, Hash(*digit++)}});
        manifest.Databases.push_back(database);
    }
    return manifest;
}

TEST(CatalogManifestTest, ReadsBackWhatItWrites) {
    CatalogManifest manifest = Sample();
    CatalogManifest read = CatalogManifest::Parse(manifest.ToJson());
    EXPECT_EQ(read.Version, 4);
    EXPECT_EQ(read.Date, manifest.Date);
    EXPECT_EQ(read.AddonCount, 12);
    EXPECT_EQ(read.Databases, manifest.Databases);
    EXPECT_EQ(read.Database("search.db").DeltaFrom(Hash('1'))->Patch.Size, 40u);
    // A base without a delta gives null, not an exception.
    EXPECT_EQ(read.Database("search.db").DeltaFrom(Hash('2')), nullptr);
}

// Whatever a manifest says is checked before anything is built from it; a hash is the only part
// that ever becomes part of a location, so anything but hex is refused.
TEST(CatalogManifestTest, AnythingOutOfShapeIsRefusedWithItsReason) {
    using Json = nlohmann::json;
    const Json good = Json::parse(Sample().ToJson());
    struct Case {
        const char* What;
        std::function<void(Json&)> Change;
        const char* Reason;
    };
    // The rows rely on the order of the names: files.db must be the third database and search.db
    // one of the first two, or the erased and the doubled entry would test something else.
    const Case cases[] = {
        {"another format", [](Json& j) { j["format"] = 2; }, "another format"},
        {"a version of 0", [](Json& j) { j["version"] = 0; }, "version"},
        {"a version as text", [](Json& j) { j["version"] = "5"; }, "version"},
        {"a path for a hash", [](Json& j) { j["databases"][0]["full"]["sha256"] = "../../etc/passwd"; }, "SHA-256"},
        {"upper-case hex", [](Json& j) { j["databases"][0]["sha256"] = std::string(64, 'A'); }, "SHA-256"},
        {"a negative size", [](Json& j) { j["databases"][1]["size"] = -1; }, "size"},
        {"a huge size", [](Json& j) { j["databases"][1]["size"] = uint64_t{1} << 40; }, "size"},
        {"an unknown database", [](Json& j) { j["databases"][2]["name"] = "../x.db"; }, "not one the app knows"},
        {"a database twice", [](Json& j) { j["databases"][2]["name"] = "search.db"; }, "twice"},
        {"a database missing", [](Json& j) { j["databases"].erase(2); }, "files.db"},
        {"a bad delta base", [](Json& j) { j["databases"][0]["deltas"][0]["from"] = "x"; }, "delta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh copy for each row keeps the damage of one out of the next.
        Json changed = good;
        c.Change(changed);
        try {
            CatalogManifest::Parse(changed.dump());
            ADD_FAILURE() << "accepted";
        } catch (const ManifestError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.Reason));
        }
    }
    // A syntax error must surface as the same exception type as a wrong value.
    EXPECT_THROW(CatalogManifest::Parse("not json"), ManifestError);
}

}  // namespace

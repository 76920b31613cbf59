/*
 * Publishes a built catalog into a folder as signed static files named by content, and runs the
 * keygen and publish commands. PublishCatalog reads the key, builds into a scratch folder and
 * hands the result to PublishBuilt, which gives the rows stable ids, derives the search and files
 * indexes, compresses the databases with patches from earlier ones, then signs, writes and prunes.
 * The order counts: the search index is read from the stable catalog, and catalog.json is written
 * after everything it names. What one run leaves for the next is catalog.json,
 * publisher/state.json, publisher/history and the compressed databases in data/.
 */
#include "Publish.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "SearchIndex.h"
#include "base/BucketData.h"
#include "base/CatalogManifest.h"
#include "base/FillFileNames.h"
#include "base/Sha256.h"
#include "base/ZstdFiles.h"
#include "store/CatalogFilesSchema.h"
#include "store/SearchIndexSchema.h"

namespace catalog {
namespace fs = std::filesystem;
using app::CatalogManifest;
using app::ManifestBlob;
using app::ManifestDatabase;

namespace {

constexpr const char* ManifestName = "catalog.json";
constexpr const char* SignatureName = "catalog.json.minisig";
// PublishBuilt deletes whatever is in this folder when it starts and again when it ends, on
// success and on failure, so nothing that must last may be put here.
constexpr const char* WorkName = ".publishing";

// Reads in binary, since the signature of catalog.json is checked over the exact bytes. An empty
// file gives an empty string.
std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes `bytes` into `file` through a sibling and a rename, so that a reader (a web server
// answering meanwhile) sees the old file or the new one, never part of one.
void WriteAtomically(const fs::path& file, const std::string& bytes) {
    const fs::path partial = file.parent_path() / ("." + file.filename().string() + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out buffered write errors while the old file is still in
        // place. The end of the scope then closes the stream before the rename.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, file);
}

// Puts `file` into the site under `place`, unless it is there already.
bool PlaceIntoSite(const fs::path& file, const fs::path& place) {
    // The places are named by content hash, so one that exists already stands for the same bytes.
    // The result lets WriteFilesIndex count the files that are new.
    if (fs::exists(place)) return false;
    fs::create_directories(place.parent_path());
    const fs::path partial = place.parent_path() / ("." + place.filename().string() + ".partial");
    fs::copy_file(file, partial, fs::copy_options::overwrite_existing);
    fs::rename(partial, place);
    return true;
}

std::string Now() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Decimal units, with thresholds that keep small figures exact: 9999 gives "9999 bytes", 10000
// gives "10.0 kB" and 10000000 gives "10.0 MB".
std::string Bytes(uint64_t bytes) {
    char text[32];
    if (bytes >= 10'000'000)
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    else if (bytes >= 10'000)
        std::snprintf(text, sizeof text, "%.1f kB", static_cast<double>(bytes) / 1e3);
    else
        std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
    return text;
}

// files.db of a built catalog: every file below OUT/v2 but the two databases, by key.
uint64_t WriteFilesIndex(const fs::path& builtFolder, const fs::path& index, const fs::path& site) {
    // Directory iteration has no defined order; the sorted map makes the rows go in by key, so the
    // index does not depend on how the file system lists the folder.
    std::map<std::string, fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(builtFolder)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = entry.path().lexically_relative(builtFolder).generic_string();
        // The catalog and search databases are published compressed in data/, made anew by
        // PublishBuilt, so the build's own copies are not listed as files.
        if (relative == app::FillFileNames::ObjectsListDataBaseFileName ||
            relative == fs::path(app::SearchIndexSchema::FileKey).filename().string())
            continue;
        files.emplace(std::string(app::BucketData::AddonsFolderName) + "/" + relative, entry.path());
    }
    fs::remove(index);
    sqlite3* db = nullptr;
    // Takes the message before closing, because sqlite3_errmsg reads it from the connection. It
    // throws, so the lines after a call to it run on success only.
    auto fail = [&](const std::string& what) {
        std::string message = "the files index could not be written: " + what + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message);
    };
    if (sqlite3_open_v2(index.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        fail(index.string());
    if (sqlite3_exec(db, "PRAGMA journal_mode=OFF; BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, app::CatalogFilesSchema::CreateTableCommand, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("creating the table");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO files(key, size, sha256) VALUES(?, ?, ?)", -1, &insert, nullptr) !=
        SQLITE_OK)
        fail("preparing");
    uint64_t placed = 0;
    for (const auto& [key, file] : files) {
        const std::string sha = app::Sha256HexOfFile(file);
        // Files with equal content share one place: if two add-ons carry the same new picture, the
        // index gets two rows with one hash, and `placed` grows by 1.
        if (PlaceIntoSite(file, site / CatalogManifest::FilePath(sha))) ++placed;
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>(fs::file_size(file)));
        sqlite3_bind_text(insert, 3, sha.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            // sqlite3_close, which fail calls, refuses to close a connection that still has an
            // open statement.
            sqlite3_finalize(insert);
            fail("inserting " + key);
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("committing");
    sqlite3_close(db);
    return placed;
}

// The databases of earlier versions, decompressed once each from the site's data.
class EarlierDatabases {
public:
    EarlierDatabases(fs::path site, fs::path work) : _site(std::move(site)), _work(std::move(work)) {}

    // The database `database` describes, as a file; throws when the site's copy is damaged.
    fs::path Get(const ManifestDatabase& database) {
        // Keyed by the hash of the uncompressed database, so versions that share a database share
        // one decompressed file. PublishBuilt asks for the previous catalog first and may ask
        // again when it makes patches.
        auto it = _files.find(database.Sha256);
        if (it != _files.end()) return it->second;
        const fs::path file = _work / ("earlier-" + database.Sha256);
        // Two hashes are at work: Full.Sha256 names the compressed file in data/, while Sha256
        // belongs to the decompressed content and is checked below. A mismatch throws before the
        // file enters the map.
        app::ZstdDecompressFile(_site / CatalogManifest::DataPath(database.Full.Sha256), file, database.Size);
        if (app::Sha256HexOfFile(file) != database.Sha256)
            throw std::runtime_error("the site's copy of an earlier " + database.Name + " is damaged");
        return _files.emplace(database.Sha256, file).first->second;
    }

private:
    fs::path _site;
    fs::path _work;
    std::map<std::string, fs::path> _files;
};

// Compresses `file` and stores the result under the hash of its compressed bytes. With a
// `reference` the result is a patch that needs the same reference to be unpacked; with null it
// stands alone. The scratch name is fixed, so calls must follow one another, not overlap.
ManifestBlob CompressIntoSite(const fs::path& file, const fs::path& site, const fs::path& work, int level,
                              const fs::path* reference) {
    const fs::path compressed = work / "compressed.zst";
    app::ZstdCompressFile(file, compressed, level, reference);
    ManifestBlob blob{fs::file_size(compressed), app::Sha256HexOfFile(compressed)};
    PlaceIntoSite(compressed, site / CatalogManifest::DataPath(blob.Sha256));
    fs::remove(compressed);
    return blob;
}

std::vector<CatalogManifest> ReadHistory(const fs::path& site) {
    std::vector<CatalogManifest> history;
    const fs::path folder = site / "publisher" / "history";
    if (!fs::exists(folder)) return history;
    // The extension test also passes over a leftover of WriteAtomically, such as .7.json.partial,
    // whose extension is .partial.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") history.push_back(CatalogManifest::Parse(ReadWhole(entry.path())));
    // Sorted by number, because directory order is undefined and an order by name would put 10
    // before 9. PublishBuilt relies on the newest coming first when it takes the first few.
    std::sort(history.begin(), history.end(), [](const auto& a, const auto& b) { return a.Version > b.Version; });
    return history;  // newest first
}

// Removes the data no kept version refers to, and the history of versions no patch is made from.
void Prune(const fs::path& site, const std::vector<CatalogManifest>& kept) {
    std::set<std::string> referenced;
    std::set<int64_t> versions;
    for (const CatalogManifest& manifest : kept) {
        versions.insert(manifest.Version);
        for (const ManifestDatabase& database : manifest.Databases) {
            referenced.insert(database.Full.Sha256);
            for (const auto& delta : database.Deltas) referenced.insert(delta.Patch.Sha256);
        }
    }
    // Patches named by the kept manifests stay too, not just full files. Whatever else lies in
    // data/ goes, including what a failed run placed there. Nothing under files/ is touched.
    for (const auto& entry : fs::directory_iterator(site / "data"))
        if (!referenced.contains(entry.path().filename().string())) fs::remove(entry.path());
    for (const auto& entry : fs::directory_iterator(site / "publisher" / "history")) {
        // The version is read from the name: 12.json gives 12. A name that does not begin with a
        // number leaves 0, which is not a published version, as they start at 1, so that file is
        // removed.
        int64_t version = 0;
        const std::string stem = entry.path().stem().string();
        std::from_chars(stem.data(), stem.data() + stem.size(), version);
        if (!versions.contains(version)) fs::remove(entry.path());
    }
}

}  // namespace

// Does all its work inside one try, so a failure in any step ends up as an error in the report,
// with Succeeded still false. Up to the writing of the signature and the manifest, the site gains
// files that its current catalog.json does not name, and clients go on reading the old catalog.
PublishReport PublishBuilt(const BuiltCatalog& built, const fs::path& site, const app::MinisignSecretKey& key,
                           const PublishOptions& options) {
    PublishReport report;
    const fs::path work = site / WorkName;
    try {
        fs::create_directories(site);
        fs::remove_all(work);
        fs::create_directories(work);
        fs::create_directories(site / "data");
        fs::create_directories(site / "publisher" / "history");

        // What the site holds already, checked to be ours.
        std::optional<CatalogManifest> previous;
        PublishState state;
        if (fs::exists(site / ManifestName)) {
            const std::string manifest = ReadWhole(site / ManifestName);
            const std::string signature =
                fs::exists(site / SignatureName) ? ReadWhole(site / SignatureName) : std::string();
            // The signature is checked before the manifest is parsed, so neither its version nor
            // its hashes are used unless this key signed them.
            auto verdict = app::MinisignVerify(key.PublicKey(), manifest, signature);
            if (!verdict.Valid)
                throw std::runtime_error("the site's catalog.json is not signed with this key (" + verdict.Reason +
                                         "); publish into an empty folder, or with the key that signed it");
            previous = CatalogManifest::Parse(manifest);
            // The state maps names to the ids already published. Without it, the next version
            // could not give the same add-ons the same ids.
            if (!fs::exists(site / "publisher" / "state.json"))
                throw std::runtime_error("the site has no publisher/state.json: it was not published by this tool");
            state = PublishState::FromJson(ReadWhole(site / "publisher" / "state.json"));
        }
        std::vector<CatalogManifest> history = ReadHistory(site);
        EarlierDatabases earlier(site, work);

        CatalogManifest manifest;
        manifest.Version = previous ? previous->Version + 1 : 1;
        manifest.Date = options.Date.empty() ? Now() : options.Date;

        const fs::path catalogFile = work / CatalogManifest::CatalogDatabase;
        std::optional<fs::path> previousCatalog;
        // The previous catalog is the base WriteStableCatalog edits, which keeps unchanged rows as
        // they were. On an empty site there is none, and the build's own ids are taken over.
        if (previous) previousCatalog = earlier.Get(previous->Database(CatalogManifest::CatalogDatabase));
        WriteStableCatalog(built.Folder / app::FillFileNames::ObjectsListDataBaseFileName, built.Names,
                           previousCatalog ? &*previousCatalog : nullptr, state, catalogFile);
        const fs::path searchFile = work / CatalogManifest::SearchDatabase;
        // Built from the stable catalog, not from the fresh build, so that it is derived from the
        // ids that get published. It must therefore follow WriteStableCatalog.
        manifest.AddonCount = WriteSearchIndex(catalogFile, searchFile);
        const fs::path filesFile = work / CatalogManifest::FilesDatabase;
        report.NewFiles = WriteFilesIndex(built.Folder, filesFile, site);

        std::set<int64_t> patchVersions;
        for (const auto& [name, file] : {std::pair{CatalogManifest::CatalogDatabase, catalogFile},
                                         std::pair{CatalogManifest::SearchDatabase, searchFile},
                                         std::pair{CatalogManifest::FilesDatabase, filesFile}}) {
            ManifestDatabase database;
            database.Name = name;
            database.Size = fs::file_size(file);
            database.Sha256 = app::Sha256HexOfFile(file);
            // A database whose uncompressed hash did not change takes over the previous entry,
            // which spares the compression; its file is still in data/, as Prune keeps what the
            // latest manifest names.
            const ManifestDatabase* same = previous ? &previous->Database(name) : nullptr;
            if (same && same->Sha256 == database.Sha256)
                database.Full = same->Full;  // unchanged: the same compressed file
            else
                database.Full = CompressIntoSite(file, site, work, options.CompressionLevel, nullptr);
            // One patch for each distinct older database, as a patch is listed by its base's hash.
            // With Deltas 3 and versions 7, 6 and 5, where 7 and 6 hold the same database, patches
            // are made from 7 and 5, and the first serves clients of 6 too. A base equal to the
            // new database needs no patch.
            std::set<std::string> bases;
            for (size_t i = 0; i < history.size() && i < static_cast<size_t>(options.Deltas); ++i) {
                const ManifestDatabase& base = history[i].Database(name);
                if (base.Sha256 == database.Sha256 || !bases.insert(base.Sha256).second) continue;
                const fs::path reference = earlier.Get(base);
                // The patch is in data/ as soon as this returns, even if it is then left out
                // below. Unless a kept manifest names it, Prune takes it away at the end.
                ManifestBlob patch = CompressIntoSite(file, site, work, options.CompressionLevel, &reference);
                // A patch that saves nothing is left out: the full file serves that client as well.
                if (patch.Size >= database.Full.Size) continue;
                database.Deltas.push_back({base.Sha256, patch});
                patchVersions.insert(history[i].Version);
            }
            // Counts reused full files as well as newly compressed ones, and has to come before
            // the move that empties `database`.
            report.FullBytes += database.Full.Size;
            manifest.Databases.push_back(std::move(database));
        }

        // The manifest and its signature go last, so that nothing they name is missing.
        const std::string json = manifest.ToJson();
        // The same string goes into the history, under the signature and into catalog.json; the
        // signature holds for exactly these bytes, so the JSON must not be generated a second
        // time.
        WriteAtomically(site / "publisher" / "history" / (std::to_string(manifest.Version) + ".json"), json);
        // Stored ahead of the manifest, so that the ids of a version are on record by the time
        // clients can see it.
        WriteAtomically(site / "publisher" / "state.json", state.ToJson());
        const std::string trusted = "timestamp:" + std::to_string(std::time(nullptr)) +
                                    "\tfile:catalog.json\tversion:" + std::to_string(manifest.Version);
        WriteAtomically(site / SignatureName, app::MinisignSign(key, json, trusted));
        WriteAtomically(site / ManifestName, json);

        // Clients that read the last manifests may still be fetching what they name.
        std::vector<CatalogManifest> kept{manifest};
        // Keeps the new manifest and the newest max(Deltas, 1) earlier ones: four in all for
        // Deltas 3, and two for Deltas 0, so the version just replaced stays available. The next
        // run needs the full files of these versions to make its patches from.
        for (size_t i = 0; i < history.size() && kept.size() < static_cast<size_t>(std::max(options.Deltas, 1)) + 1;
             ++i)
            kept.push_back(history[i]);
        Prune(site, kept);
        fs::remove_all(work);

        report.Succeeded = true;
        report.Version = manifest.Version;
        report.AddonCount = manifest.AddonCount;
        // The set is ascending and is copied backwards, so the report lists the newest version
        // first.
        report.PatchVersions.assign(patchVersions.rbegin(), patchVersions.rend());
    } catch (const std::exception& e) {
        // The overload with an error code does not throw for a file system error, so a failed
        // cleanup cannot hide the error that led here. Files already placed by hash stay and are
        // found again by a later run.
        std::error_code ignored;
        fs::remove_all(work, ignored);
        report.Problems.Error(site, std::string("the catalog could not be published: ") + e.what());
    }
    return report;
}

// Reads the key first, so that a bad one is reported before the time is spent on a build. The
// build has a folder of its own beside the work folder, since PublishBuilt clears the latter on
// entry. It is removed on each way out after the build.
PublishReport PublishCatalog(const fs::path& source, const fs::path& site, const fs::path& secretKeyFile,
                             const PublishOptions& options) {
    PublishReport report;
    app::MinisignSecretKey key;
    try {
        key = app::MinisignSecretKey::Parse(ReadWhole(secretKeyFile));
    } catch (const std::exception& e) {
        report.Problems.Error(secretKeyFile, std::string("not a usable secret key: ") + e.what());
        return report;
    }
    const fs::path out = site / ".publishing-build";
    std::error_code ignored;
    fs::remove_all(out, ignored);
    BuildReport build = BuildCatalog(source, out, options.Build);
    report.Problems = build.Problems;
    if (!build.Succeeded) {
        fs::remove_all(out, ignored);
        return report;
    }
    PublishReport published =
        PublishBuilt({build.Destination, {build.AddonNames, build.CategoryNames}}, site, key, options);
    fs::remove_all(out, ignored);
    // Puts the build's diagnostics first and the publishing errors after them, then returns the
    // joined list in the publishing report, so that build warnings are shown even when publishing
    // succeeds.
    for (const Diagnostic& problem : published.Problems.All()) report.Problems.Error(problem.File, problem.Message);
    published.Problems = report.Problems;
    return published;
}

std::string WriteKeyPair(const fs::path& publicKey, const fs::path& secretKey) {
    // symlink_status looks at a link itself, so a link whose target is gone counts as an existing
    // file too.
    for (const fs::path& file : {publicKey, secretKey})
        if (fs::exists(fs::symlink_status(file))) return file.string() + " exists already; it is left as it is";
    app::MinisignSecretKey key = app::MinisignSecretKey::Generate();
    const std::string secret = key.ToText();
    // Created for its owner alone, and never over an existing file.
    int descriptor = ::open(secretKey.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) return "cannot create " + secretKey.string() + ": " + std::strerror(errno);
    // A short write counts as a failure, and close can still report one. In either case the
    // incomplete secret key is removed, which lets the command be run again.
    const bool written = ::write(descriptor, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size());
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        fs::remove(secretKey);
        return "cannot write " + secretKey.string();
    }
    std::ofstream out(publicKey, std::ios::binary | std::ios::trunc);
    out << key.PublicKey().ToText();
    out.flush();
    if (!out) {
        // A secret key without its public half is not left behind.
        fs::remove(secretKey);
        return "cannot write " + publicKey.string();
    }
    return {};
}

namespace {

constexpr const char* KeygenUsage =
    "usage: catalog-builder keygen PUBLIC SECRET\n"
    "\n"
    "Writes a new Ed25519 key pair in minisign's formats: PUBLIC, which the app is given\n"
    "(--catalog-key) to check a published catalog, and SECRET, readable by you alone, which\n"
    "signs it (publish --key). Neither file may exist yet.\n";

// The defaults named here are the initial values in PublishOptions, and the ranges are tested in
// RunPublish; a change in one place needs the others.
constexpr const char* PublishUsage =
    "usage: catalog-builder publish [--strict] [--quiet] [--deltas N] [--level L] SOURCE SITE --key SECRET\n"
    "\n"
    "Builds SOURCE as the builder does and publishes it into the folder SITE, a static site any\n"
    "web server can serve (docs/publishing.md): catalog.json and its signature catalog.json.minisig\n"
    "at the top, the compressed databases with patches from the last N versions (default 3) in\n"
    "data/, pictures and add-on files by content in files/. Publishing into a SITE that holds a\n"
    "catalog adds its next version. L is the zstd level (1 to 22, default 19).\n";

int PublishArgumentsFail(std::ostream& err, const std::string& message) {
    err << "catalog-builder: " << message << "\n(run catalog-builder publish --help for the usage)\n";
    return 2;
}

}  // namespace

// Returns 0 on success or for the help, 2 for wrong arguments and 1 when the files could not be
// written.
int RunKeygen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << KeygenUsage;
        return 0;
    }
    if (arguments.size() != 2 || arguments[0].starts_with("-") || arguments[1].starts_with("-")) {
        err << "catalog-builder: keygen needs the PUBLIC and the SECRET file\n" << KeygenUsage;
        return 2;
    }
    if (std::string error = WriteKeyPair(arguments[0], arguments[1]); !error.empty()) {
        err << "catalog-builder: " << error << "\n";
        return 1;
    }
    err << "catalog-builder: wrote the public key " << arguments[0] << " and the secret key " << arguments[1]
        << " (keep it off the web server)\n";
    return 0;
}

int RunPublish(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    PublishOptions options;
    bool quiet = false;
    std::optional<std::string> key;
    std::vector<std::string> paths;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The reference stays on the option's own element when `i` moves on to its value, so later
        // tests and messages still see the option.
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            out << PublishUsage;
            return 0;
        } else if (argument == "--strict") {
            options.Build.WarningsAreErrors = true;
        } else if (argument == "--quiet") {
            quiet = true;
        } else if (argument == "--key") {
            if (i + 1 == arguments.size()) return PublishArgumentsFail(err, "--key needs the secret key file");
            key = arguments[++i];
        } else if (argument == "--deltas" || argument == "--level") {
            // from_chars leaves the value alone when it finds no number or one too large for an
            // int, so "abc" and "99999999999" both stay at -1, which is outside both ranges.
            int value = -1;
            const std::string* text = i + 1 < arguments.size() ? &arguments[++i] : nullptr;
            if (text) std::from_chars(text->data(), text->data() + text->size(), value);
            const bool deltas = argument == "--deltas";
            if (!text || (deltas ? value < 0 || value > 16 : value < 1 || value > 22))
                return PublishArgumentsFail(err,
                                            argument + (deltas ? " needs a number from 0 to 16" : " needs 1 to 22"));
            (deltas ? options.Deltas : options.CompressionLevel) = value;
        } else if (argument.starts_with("-") && argument.size() > 1) {
            return PublishArgumentsFail(err, "unknown option " + argument);
        } else {
            // A lone "-" comes here as well and is taken as a path. Paths may stand before,
            // between or after the options; the first is SOURCE, the second SITE.
            paths.push_back(argument);
        }
    }
    if (paths.size() != 2) return PublishArgumentsFail(err, "give the SOURCE folder and the SITE folder");
    if (!key) return PublishArgumentsFail(err, "give the secret key with --key SECRET");

    PublishReport report = PublishCatalog(paths[0], paths[1], *key, options);
    // A strict build's warnings are what fails it: --quiet does not hide them.
    const Severity shown =
        quiet ? (options.Build.WarningsAreErrors ? Severity::Warning : Severity::Error) : Severity::Note;
    for (const Diagnostic& problem : report.Problems.All())
        if (problem.Level >= shown) err << problem.ToString() << '\n';
    if (!report.Succeeded) {
        err << "catalog-builder: nothing was published; the site's catalog.json is as it was\n";
        return 1;
    }
    if (!quiet) {
        err << "catalog-builder: published version " << report.Version << " (" << report.AddonCount << " add-ons) into "
            << paths[1] << ": " << Bytes(report.FullBytes) << " of databases, " << report.NewFiles << " new files";
        if (!report.PatchVersions.empty()) {
            err << ", patches from version";
            // The versions 7 and 5 read ", patches from versions 7, 5", and 7 alone reads ",
            // patches from version 7".
            for (size_t i = 0; i < report.PatchVersions.size(); ++i)
                err << (i == 0 ? (report.PatchVersions.size() > 1 ? "s " : " ") : ", ") << report.PatchVersions[i];
        }
        err << "\n";
    }
    return 0;
}

}  // namespace catalog

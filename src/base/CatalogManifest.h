#pragma once
// catalog.json: what a published catalog site holds, signed by its publisher (catalog.json.minisig
// beside it). Every file a client fetches is named by its SHA-256 and listed with its size:
//
//   {
//     "format": 1,
//     "version": 7,                          grows with every publication, never repeats
//     "date": "2027-01-05T10:00:00Z",        when it was published (UTC)
//     "addons": 1234,                        add-ons in the catalog
//     "databases": [                         exactly the three below, each once
//       {"name": "objectsList.db",           the catalog database
//        "size": 52428800, "sha256": "...",  the database itself, uncompressed
//        "full": {"size": 9000000, "sha256": "..."},          data/<sha256>: zstd of the whole file
//        "deltas": [{"from": "<sha256 of an older database>",
//                    "size": 40000, "sha256": "..."}]},        data/<sha256>: zstd patch from it
//       {"name": "search.db", ...},          the search index
//       {"name": "files.db", ...}            every picture and add-on file: key, size, SHA-256
//     ]
//   }
//
// The site's other files are content-addressed: files/<sha256> for pictures and add-on files,
// data/<sha256> for the compressed databases and patches. A client builds every location from a
// hash it has checked with IsSha256Hex, never from a text of the manifest.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ManifestBlob {
    uint64_t Size = 0;
    std::string Sha256;
    bool operator==(const ManifestBlob&) const = default;
};

struct ManifestDelta {
    std::string From;  // SHA-256 of the uncompressed database the patch applies to
    ManifestBlob Patch;
    bool operator==(const ManifestDelta&) const = default;
};

struct ManifestDatabase {
    std::string Name;  // one of CatalogManifest::DatabaseNames
    uint64_t Size = 0;
    std::string Sha256;
    ManifestBlob Full;
    std::vector<ManifestDelta> Deltas;
    bool operator==(const ManifestDatabase&) const = default;

    // The patch that turns the database whose hash is `fromSha256` into this one, or null.
    const ManifestDelta* DeltaFrom(std::string_view fromSha256) const;
};

struct CatalogManifest {
    static constexpr int Format = 1;
    static constexpr const char* CatalogDatabase = "objectsList.db";
    static constexpr const char* SearchDatabase = "search.db";
    static constexpr const char* FilesDatabase = "files.db";
    static constexpr std::string_view DatabaseNames[] = {CatalogDatabase, SearchDatabase, FilesDatabase};
    // Bounds a client holds a manifest to.
    static constexpr uint64_t MaxManifestBytes = uint64_t{1} << 20;
    static constexpr uint64_t MaxSignatureBytes = 4096;
    static constexpr uint64_t MaxDatabaseBytes = uint64_t{8} << 30;
    static constexpr size_t MaxDeltas = 32;

    int64_t Version = 0;
    std::string Date;
    int64_t AddonCount = 0;
    std::vector<ManifestDatabase> Databases;

    const ManifestDatabase& Database(std::string_view name) const;  // throws ManifestError when absent

    // Throws ManifestError naming the first thing that is wrong: not JSON, another format, a
    // missing or mistyped field, a hash that is not 64 lower-case hex digits, a size out of
    // bounds, a database missing, unknown or listed twice.
    static CatalogManifest Parse(std::string_view json);
    std::string ToJson() const;  // what Parse reads back, one field a line

    // Locations below the site's root.
    static std::string DataPath(std::string_view sha256) { return "data/" + std::string(sha256); }
    static std::string FilePath(std::string_view sha256) { return "files/" + std::string(sha256); }
};

}  // namespace app

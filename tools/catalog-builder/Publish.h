#pragma once
// Publishing a catalog as a static site that any web server, object store or CDN serves as it
// is (docs/publishing.md):
//
//   SITE/catalog.json             the manifest (base/CatalogManifest.h): version, date, and the
//                                 size and SHA-256 of each database, its full file and patches
//   SITE/catalog.json.minisig     its signature (minisign's format)
//   SITE/data/<sha256>            the databases compressed with zstd, and zstd patches to them
//                                 from the databases of the last few versions
//   SITE/files/<sha256>           every picture and add-on file, by content: a file that did
//                                 not change is the same file in every version
//   SITE/publisher/state.json     the ids given so far (PublishDatabase.h); not for clients
//   SITE/publisher/history/N.json the manifests of the versions patches are made from
//
// Publishing into a SITE that holds a catalog adds the next version: the old manifest is
// checked against the key first, patches are made from the databases of the last versions, the
// data of the versions before those goes, and files/ keeps every file it ever held (a client
// that has not taken the latest version may still fetch the pictures of its own). The two root
// files are written last, the signature before the manifest, each by an atomic rename; a
// client that reads them in the instant between the two finds a signature that does not match,
// and tries again later.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "CatalogBuilder.h"
#include "Diagnostics.h"
#include "PublishDatabase.h"
#include "base/Minisign.h"

namespace catalog {

struct PublishOptions {
    BuildOptions Build;
    int Deltas = 3;             // the number of earlier versions a patch is made from
    int CompressionLevel = 19;  // zstd level of the full files and the patches
    std::string Date;           // the manifest's date; empty for now (UTC)
};

struct PublishReport {
    bool Succeeded = false;
    Diagnostics Problems;
    int64_t Version = 0;
    int64_t AddonCount = 0;
    uint64_t FullBytes = 0;              // the compressed databases of this version together
    std::vector<int64_t> PatchVersions;  // the versions patches were made from
    uint64_t NewFiles = 0;               // pictures and add-on files the site did not hold yet
};

// A catalog the builder wrote into OUT/v2, with the names of its rows.
struct BuiltCatalog {
    std::filesystem::path Folder;  // OUT/v2
    BuiltNames Names;
};

// Builds SOURCE and publishes it into SITE, signed with the secret key in `secretKeyFile`.
PublishReport PublishCatalog(const std::filesystem::path& source, const std::filesystem::path& site,
                             const std::filesystem::path& secretKeyFile, const PublishOptions& options = {});

// Publishes a catalog built already (the benchmarks publish synthetic ones this way).
PublishReport PublishBuilt(const BuiltCatalog& built, const std::filesystem::path& site,
                           const app::MinisignSecretKey& key, const PublishOptions& options = {});

// Writes a new key pair: PUBLIC (readable by all) and SECRET (readable by its owner only).
// Refuses to replace either file. Returns an error message, empty on success.
std::string WriteKeyPair(const std::filesystem::path& publicKey, const std::filesystem::path& secretKey);

// The command lines "keygen PUBLIC SECRET" and "publish [...] SOURCE SITE --key SECRET" (the
// arguments after the command's name). Exit status as the builder's.
int RunKeygen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunPublish(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace catalog

#pragma once
// CatalogUpdateFolder: the catalog updates the app holds, in a folder of the data folder.
//
//   current              the version in use, as decimal text; absent: the packaged catalog
//   versions/<N>/        a version, complete: catalog.json and catalog.json.minisig as the
//                        site signed them, objectsList.db, search.db, files.db, and once it was
//                        taken, new-addons.txt (the ids it added)
//   work/                downloads and patches in progress
//   files/<sha256>       pictures and add-on files fetched from the site, checked
//   state.json           the last check: when, how it ended, the validators of catalog.json
//
// A version folder appears by one rename of a complete folder of work/; the switch to it is one
// rename of `current`. A process killed at any moment leaves `current` naming a complete
// version or none, and the next start opens that one whole. Everything else that a killed
// process may leave (work/, partial files) is removed at the next start, before use.
//
// Every function is synchronous and touches only files: the update runs them on workers.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/CatalogManifest.h"
#include "base/Minisign.h"

namespace app {

// A version that fails its checks; the message says which, for the log and Settings.
class CatalogRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CatalogUpdateFolder {
public:
    explicit CatalogUpdateFolder(std::filesystem::path root) : _root(std::move(root)) {}

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path VersionFolder(int64_t version) const;
    std::filesystem::path WorkFolder() const { return _root / "work"; }
    std::filesystem::path FilesFolder() const { return _root / "files"; }
    std::filesystem::path StateFile() const { return _root / "state.json"; }
    // files/<sha256>; empty for anything but a SHA-256 in hex.
    std::filesystem::path StoredFile(const std::string& sha256) const;

    // The version `current` names, when its folder exists; 0 otherwise.
    int64_t CurrentVersion() const;
    // Makes `version` (0: none) the one in use, durably, in one rename.
    void SetCurrentVersion(int64_t version) const;
    // The versions with a folder, ascending.
    std::vector<int64_t> Versions() const;
    void RemoveVersion(int64_t version) const;
    // Removes work/ and the partial files of files/.
    void RemoveTemporaryFiles() const;

    // Checks the version folder: the manifest's signature with `key`, its version number, and
    // the size and SHA-256 of each database. Returns the manifest; throws CatalogRefused.
    CatalogManifest Verify(int64_t version, const MinisignPublicKey& key,
                           const std::atomic<bool>* stop = nullptr) const;

    // Ids of add-ons in `newer` and not in `older` (either may be missing: none then).
    static std::set<int64_t> AddedAddons(const std::filesystem::path& older, const std::filesystem::path& newer);
    void WriteNewAddons(int64_t version, const std::set<int64_t>& ids) const;
    std::set<int64_t> ReadNewAddons(int64_t version) const;

    // Writes `bytes` to `file` durably: a sibling, fsync, rename, fsync of the folder.
    static void WriteDurably(const std::filesystem::path& file, const std::string& bytes);
    // Makes `file` durable where it is (fsync of the file and of its folder).
    static void Sync(const std::filesystem::path& file);
    static std::string Read(const std::filesystem::path& file, uint64_t maxBytes);

private:
    std::filesystem::path _root;
};

}  // namespace app

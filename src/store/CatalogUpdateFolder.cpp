/*
 * Stores each catalog version as a numbered folder and records the choice between them in one
 * small text file. The class keeps nothing in memory but the root path, so each query reads the
 * disk afresh. Small files are read under a size cap and replaced through a synced sibling, and
 * numbers from file names and text go through one strict parser. Lookups answer damaged or absent
 * data with 0 or an empty result, while Verify, Read and WriteDurably throw.
 */
#include "store/CatalogUpdateFolder.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "base/Sha256.h"
#include "engine/core/Exceptions.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// Best effort: a path that cannot be opened is skipped. Folders are synced too, because a rename
// or removal is recorded in the directory, not in the file.
void SyncDescriptorOf(const fs::path& path, int flags) {
    int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// The whole text must be a positive decimal that fits: "12" gives 12, while "12.partial", " 12",
// "0" and "-3" give nothing. Zero is excluded because it stands for the packaged catalog.
std::optional<int64_t> ParseVersion(const std::string& text) {
    int64_t version = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (error != std::errc() || end != text.data() + text.size() || version <= 0) return std::nullopt;
    return version;
}

std::set<int64_t> AddonIds(const fs::path& database) {
    std::set<int64_t> ids;
    std::error_code missing;
    // A missing file, one that does not open or one without the table yields no ids, not an
    // exception.
    if (!fs::is_regular_file(database, missing)) return ids;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT id FROM addons", -1, &select, nullptr) == SQLITE_OK)
            while (sqlite3_step(select) == SQLITE_ROW) ids.insert(sqlite3_column_int64(select, 0));
        // Finalizing is harmless when preparing failed, as the statement is then null.
        sqlite3_finalize(select);
    }
    // Outside the branch because SQLite usually hands back a handle even when opening fails, and
    // that one must be closed as well.
    sqlite3_close(db);
    return ids;
}

}  // namespace

fs::path CatalogUpdateFolder::VersionFolder(int64_t version) const {
    return _root / "versions" / std::to_string(version);
}

fs::path CatalogUpdateFolder::StoredFile(const std::string& sha256) const {
    // The hash becomes a file name, so text such as "../x" must not form a path. Callers have to
    // test for the empty result.
    if (!IsSha256Hex(sha256)) return {};
    return FilesFolder() / sha256;
}

int64_t CatalogUpdateFolder::CurrentVersion() const {
    std::error_code error;
    if (!fs::is_regular_file(_root / "current", error)) return 0;
    std::string text;
    try {
        // 32 bytes hold the 19 digits of the largest version and its newline; longer content makes
        // Read throw and counts as no version.
        text = Read(_root / "current", 32);
    } catch (const std::exception&) {
        return 0;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::optional<int64_t> version = ParseVersion(text);
    // Only the folder's existence is tested here; its contents are Verify's job.
    if (!version || !fs::is_directory(VersionFolder(*version), error)) return 0;
    return *version;
}

void CatalogUpdateFolder::SetCurrentVersion(int64_t version) const {
    if (version <= 0) {
        std::error_code ignored;
        fs::remove(_root / "current", ignored);
        SyncDescriptorOf(_root, O_RDONLY | O_DIRECTORY);
        return;
    }
    WriteDurably(_root / "current", std::to_string(version) + "\n");
}

std::vector<int64_t> CatalogUpdateFolder::Versions() const {
    std::vector<int64_t> versions;
    std::error_code error;
    for (fs::directory_iterator it(_root / "versions", error), end; !error && it != end; it.increment(error))
        if (auto version = ParseVersion(it->path().filename().string()); version && it->is_directory(error))
            versions.push_back(*version);
    // Directory order is unspecified, and comparing numbers puts 9 before 10, which comparing
    // names would not.
    std::sort(versions.begin(), versions.end());
    return versions;
}

void CatalogUpdateFolder::RemoveVersion(int64_t version) const {
    std::error_code ignored;
    fs::remove_all(VersionFolder(version), ignored);
}

// Must not overlap a download or a WriteDurably in this folder, whose unfinished files it would
// delete.
void CatalogUpdateFolder::RemoveTemporaryFiles() const {
    std::error_code ignored;
    fs::remove_all(WorkFolder(), ignored);
    for (fs::directory_iterator it(FilesFolder(), ignored), end; !ignored && it != end; it.increment(ignored))
        if (!IsSha256Hex(it->path().filename().string())) fs::remove_all(it->path(), ignored);
    for (fs::directory_iterator it(_root, ignored), end; !ignored && it != end; it.increment(ignored))
        if (it->path().filename().string().ends_with(".partial")) fs::remove(it->path(), ignored);
}

CatalogManifest CatalogUpdateFolder::Verify(int64_t version, const MinisignPublicKey& key,
                                            const std::atomic<bool>* stop) const {
    const fs::path folder = VersionFolder(version);
    std::string manifestText;
    std::string signature;
    try {
        manifestText = Read(folder / "catalog.json", CatalogManifest::MaxManifestBytes);
        signature = Read(folder / "catalog.json.minisig", CatalogManifest::MaxSignatureBytes);
    } catch (const std::exception& e) {
        throw CatalogRefused(std::string("version ") + std::to_string(version) + " is incomplete: " + e.what());
    }
    // The signature covers the raw text, so it is checked before parsing.
    MinisignVerdict verdict = MinisignVerify(key, manifestText, signature);
    if (!verdict.Valid) throw CatalogRefused("version " + std::to_string(version) + ": " + verdict.Reason);
    CatalogManifest manifest;
    try {
        manifest = CatalogManifest::Parse(manifestText);
    } catch (const ManifestError& e) {
        throw CatalogRefused(e.what());
    }
    // A valid signature does not tie a manifest to its folder: a signed version 7 lying in folder
    // 8 is refused here.
    if (manifest.Version != version)
        throw CatalogRefused("the folder of version " + std::to_string(version) + " holds version " +
                             std::to_string(manifest.Version));
    for (const ManifestDatabase& database : manifest.Databases) {
        const fs::path file = folder / database.Name;
        std::error_code error;
        // Comparing sizes is cheap and rejects a truncated file before the costly hashing.
        const uint64_t size = fs::file_size(file, error);
        if (error || size != database.Size)
            throw CatalogRefused(database.Name + " of version " + std::to_string(version) +
                                 " is not the size it should be");
        std::string hash;
        try {
            hash = Sha256HexOfFile(file, stop);
        } catch (const engine::OperationCanceled&) {
            // Caught ahead of the general handler so that a requested stop is not reported as a
            // refused version.
            throw;
        } catch (const std::exception& e) {
            throw CatalogRefused(e.what());
        }
        if (hash != database.Sha256)
            throw CatalogRefused(database.Name + " of version " + std::to_string(version) + " does not match its hash");
    }
    return manifest;
}

// Ids {1, 2} against {2, 3} give {3}; ids that disappeared are not reported.
std::set<int64_t> CatalogUpdateFolder::AddedAddons(const fs::path& older, const fs::path& newer) {
    std::set<int64_t> before = AddonIds(older);
    std::set<int64_t> added;
    for (int64_t id : AddonIds(newer))
        if (!before.contains(id)) added.insert(id);
    return added;
}

void CatalogUpdateFolder::WriteNewAddons(int64_t version, const std::set<int64_t>& ids) const {
    std::string text;
    for (int64_t id : ids) text += std::to_string(id) + "\n";
    // The version's folder must exist already, since no folder is created on the way.
    WriteDurably(VersionFolder(version) / "new-addons.txt", text);
}

std::set<int64_t> CatalogUpdateFolder::ReadNewAddons(int64_t version) const {
    std::set<int64_t> ids;
    std::ifstream in(VersionFolder(version) / "new-addons.txt");
    for (std::string line; std::getline(in, line);)
        if (auto id = ParseVersion(line)) ids.insert(*id);
    return ids;
}

void CatalogUpdateFolder::WriteDurably(const fs::path& file, const std::string& bytes) {
    // A sibling stays on the same filesystem, which the atomic rename requires. The name is fixed,
    // so two writers of one file must not run at once.
    const fs::path partial = file.parent_path() / (file.filename().string() + ".partial");
    int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) engine::ThrowForErrno(errno, "Cannot create the file", partial.string());
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part: after 4 of 10 bytes, the next pass starts at offset 4 with 6
        // left.
        ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) {
            // Saved first, because close and unlink can overwrite errno.
            int error = errno;
            ::close(descriptor);
            ::unlink(partial.c_str());
            engine::ThrowForErrno(error, "Cannot write the file", partial.string());
        }
        done += static_cast<size_t>(wrote);
    }
    ::fsync(descriptor);
    ::close(descriptor);
    // Comes after the fsync so that the final name does not appear before its contents are
    // flushed; readers see the old file or the new one.
    fs::rename(partial, file);
    SyncDescriptorOf(file.parent_path(), O_RDONLY | O_DIRECTORY);
}

void CatalogUpdateFolder::Sync(const fs::path& file) {
    SyncDescriptorOf(file, O_RDONLY);
    SyncDescriptorOf(file.parent_path(), O_RDONLY | O_DIRECTORY);
}

std::string CatalogUpdateFolder::Read(const fs::path& file, uint64_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.filename().string());
    std::string bytes;
    // One byte beyond the cap tells a full file from an oversized one: with a cap of 32, a 32-byte
    // file passes and a 40-byte file yields 33 and throws. The buffer is allocated in full
    // whatever the file's size, so keep caps modest.
    bytes.resize(static_cast<size_t>(maxBytes) + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > maxBytes) throw std::runtime_error(file.filename().string() + " is larger than allowed");
    return bytes;
}

}  // namespace app

/*
 * Turns the saved deliveries and file hashes into the mark a page or card shows, and adds new
 * deliveries to the history. Reading a mark goes from the last delivered row to the add-on's key,
 * then to the hash of its packaged file, and compares the two hashes. Hashing runs on workers,
 * which share one cache behind a lock. Adding a row ends by raising OnChanged, so listeners can
 * read their marks again.
 */
#include "ui/pages/AddonSendHistory.h"

#include <chrono>
#include <exception>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>

#include "base/AssetSource.h"
#include "base/Sha256.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/platform/Paths.h"
#include "loaders/FileLoader.h"
#include "store/queries/AddonKeyGetterFromDB.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// A failure becomes an empty string, meaning the hash is unknown: Record stores it as it is,
// HashOfPackagedFile turns it into nullopt.
std::string HashOrEmpty(const fs::path& file) {
    try {
        return Sha256HexOfFile(file);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The sent file could not be hashed: ") + e.what());
        return {};
    }
}

// The catalog files hashed in this run: key -> (size, modification time, hash).
struct CatalogHashCache {
    std::mutex Lock;
    std::map<std::string, std::tuple<uintmax_t, fs::file_time_type, std::string>> Hashes;
};

CatalogHashCache& CatalogHashes() {
    static CatalogHashCache cache;
    return cache;
}

// Size and time are read before the hashing, so a file rewritten meanwhile is cached under its old
// stamp and a changed stamp makes the next call hash again. For example, an entry of 1000 bytes is
// not reused for a new file of 1000 bytes with a later time.
std::optional<std::string> HashOfPackagedFile(const std::string& key, const fs::path& file) {
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (error) return std::nullopt;
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    CatalogHashCache& cache = CatalogHashes();
    {
        std::lock_guard hold(cache.Lock);
        auto found = cache.Hashes.find(key);
        if (found != cache.Hashes.end() && std::get<0>(found->second) == size && std::get<1>(found->second) == time)
            return std::get<2>(found->second);
    }
    // The lock is not held here, so a long hash does not block lookups of other keys. Two workers
    // may hash the same file at once; the later one overwrites the entry.
    std::string hash = HashOrEmpty(file);
    // A failure is not cached, so the next call tries again.
    if (hash.empty()) return std::nullopt;
    std::lock_guard hold(cache.Lock);
    cache.Hashes[key] = {size, time, hash};
    return hash;
}

}  // namespace

engine::Task<> AddonSendHistory::Record(int addonId, fs::path file, SentDestinationKind kind, std::string destination,
                                        SentOutcome outcome) {
    engine::Task<std::string> hashing = engine::RunOnWorker([file] { return HashOrEmpty(file); });
    SentAddonRecord record;
    record.AddonId = addonId;
    record.FileSha256 = co_await hashing;
    record.SentAt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    record.Kind = kind;
    record.Destination = std::move(destination);
    record.Outcome = outcome;
    co_await SentAddonsFromDB().Add(std::move(record));
    // Raised only once the row is stored, so a listener that reads the history again finds it; if
    // Add throws, nothing is raised.
    OnChanged.Invoke(addonId);
}

engine::Task<std::optional<std::string>> AddonSendHistory::CatalogFileHash(std::string key,
                                                                           engine::CancellationToken token) {
    // A key that would leave the folder (absolute, "..") names no catalog file: the loader says so.
    if (AssetSource::Get() || FileLoader(key).PathToFile().empty()) co_return std::nullopt;
    // The folder is read here, on the main thread, where it is set.
    const fs::path file = engine::Paths::PackagedAssetsFolder() / key;
    engine::Task<std::optional<std::string>> hashing =
        engine::RunOnWorker([key, file] { return HashOfPackagedFile(key, file); }, token);
    co_return co_await hashing;
}

void AddonSendHistory::ShowMark(engine::GameObject* mark, SentMark value) {
    if (!mark) return;
    mark->SetActive(value != SentMark::None);
    if (value == SentMark::None) return;
    // Without a label or its text binding the mark still shows, with its text left as it was.
    engine::GameObject* label = mark->Find("Label");
    if (auto* text = label ? label->GetComponent<engine::LocalizedTextBinding>() : nullptr)
        text->SetStringReference({"AddonsList", value == SentMark::UpdateAvailable ? "UpdateAvailable" : "Sent"});
}

engine::Task<SentMark> AddonSendHistory::MarkOf(int addonId, engine::CancellationToken token) {
    try {
        engine::Task<std::optional<SentAddonRecord>> lookup =
            SentAddonsFromDB().LastDelivered(addonId, std::nullopt, token);
        const std::optional<SentAddonRecord> delivered = co_await lookup;
        if (!delivered) co_return SentMark::None;
        engine::Task<std::string> keyLookup = AddonKeyGetterFromDB().Load(addonId, token);
        const std::string key = co_await keyLookup;
        engine::Task<std::optional<std::string>> hashing = CatalogFileHash(key, token);
        const std::optional<std::string> today = co_await hashing;
        // An unknown hash on either side counts as unchanged. Stored "ab" against "cd" today gives
        // UpdateAvailable; stored "" against "cd", or no hash today, gives Sent.
        const bool changed = today && !delivered->FileSha256.empty() && *today != delivered->FileSha256;
        co_return changed ? SentMark::UpdateAvailable : SentMark::Sent;
    } catch (const engine::OperationCanceled&) {
        // Cancellation must reach the caller: returned as None, it would look like an answer and
        // could hide a mark.
        throw;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    co_return SentMark::None;
}

}  // namespace app

/*
 * Keeps a signed catalog up to date from a site without changing it under a running app.
 * StartAsync picks the version this run uses; ScheduleChecks and RequestCheck then lead to
 * CheckAsync, which fetches and verifies the manifest and has PrepareVersion build a newer version
 * on disk for a later start. Locate and SizeOf wait for the start-up and answer from the version
 * in use. Worker lambdas capture copies and return results, and the members are changed outside
 * them. Each check that gets past its first tests ends in Finish, which records, saves and
 * announces the outcome.
 */
#include "store/CatalogUpdate.h"

#include <sqlite3.h>

#include <atomic>
#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/BucketData.h"
#include "base/Sha256.h"
#include "base/ZstdFiles.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "store/CatalogDownload.h"
#include "store/CatalogFilesSchema.h"
#include "store/SearchIndexSchema.h"

namespace app {
namespace fs = std::filesystem;

// These names are also what SaveState writes and OutcomeOf reads back, so changing one makes an
// older state file load as None.
const char* ToString(CatalogCheckOutcome outcome) {
    switch (outcome) {
        case CatalogCheckOutcome::None:
            return "None";
        case CatalogCheckOutcome::Checking:
            return "Checking";
        case CatalogCheckOutcome::UpToDate:
            return "UpToDate";
        case CatalogCheckOutcome::Prepared:
            return "Prepared";
        case CatalogCheckOutcome::CouldNotCheck:
            return "CouldNotCheck";
        case CatalogCheckOutcome::Refused:
            return "Refused";
        case CatalogCheckOutcome::DiskFull:
            return "DiskFull";
    }
    return "None";
}

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// globals are set up.
std::shared_ptr<CatalogUpdate>& CurrentUpdate() {
    static std::shared_ptr<CatalogUpdate> update;
    return update;
}


// None and Checking are left out on purpose of the list: a saved name of either kind, or an
// unknown one, gives None, as a check cannot still be running in a new process.
CatalogCheckOutcome OutcomeOf(const std::string& name) {
    for (auto outcome :
         {CatalogCheckOutcome::UpToDate, CatalogCheckOutcome::Prepared, CatalogCheckOutcome::CouldNotCheck,
          CatalogCheckOutcome::Refused, CatalogCheckOutcome::DiskFull})
        if (name == ToString(outcome)) return outcome;
    return CatalogCheckOutcome::None;
}

// Exceptions from file work are told apart by their text alone, so a message about a full disk has
// to contain exactly these words.
bool IsDiskFullMessage(const std::string& text) { return text.find("Disk full.") != std::string::npos; }

}  // namespace

// What MakeDatabase hands to PrepareVersion. WrongBytes separates bad content, for which another
// source may still work, from a network or disk failure, for which it would not.
struct CatalogUpdate::PreparedStep {
    CatalogCheckOutcome Failure = CatalogCheckOutcome::None;  // None: done
    std::string Reason;
    bool WrongBytes = false;  // the download or the patch did not give what the manifest says
};

// What the start-up worker hands back. Version 0 means the packaged catalog. TakenNow is set only
// when this very start switched versions, and not when it goes on with one taken earlier.
struct CatalogUpdate::StartUp {
    int64_t Version = 0;
    std::optional<CatalogManifest> Manifest;
    std::set<int64_t> NewAddons;
    bool TakenNow = false;
    std::vector<std::string> Problems;
};

// `settings` is moved from first, so the other two read `_settings`. That works only while
// `_settings` is declared before them in the class, as members are initialised in declaration
// order.
CatalogUpdate::CatalogUpdate(CatalogUpdateSettings settings)
    : _settings(std::move(settings)), _folder(_settings.Folder), _retrySeconds(_settings.RetrySeconds) {
    // File names are appended directly to the address, so it has to end in a slash. An empty one
    // stays empty, which is how the rest tells that no site is set.
    if (!_settings.Url.empty() && _settings.Url.back() != '/') _settings.Url += '/';
}

CatalogUpdate::~CatalogUpdate() { _lifetime.Cancel(); }

std::shared_ptr<CatalogUpdate> CatalogUpdate::Current() { return CurrentUpdate(); }

// After the swap `update` holds the previous instance, so the caller gets it back and decides how
// long it lives. A null pointer clears the current one.
std::shared_ptr<CatalogUpdate> CatalogUpdate::SetCurrent(std::shared_ptr<CatalogUpdate> update) {
    std::swap(CurrentUpdate(), update);
    return update;
}

// Seconds since the epoch, unless the settings bring a clock of their own.
int64_t CatalogUpdate::Now() const {
    return _settings.WallClock ? _settings.WallClock() : static_cast<int64_t>(std::time(nullptr));
}

void CatalogUpdate::Changed() { _onStatusChanged.Invoke(); }

// `reason` is written only when nullopt is returned. The file is read anew at the start and at
// each check, so a key put in place during the run counts from the next check.
std::optional<MinisignPublicKey> CatalogUpdate::LoadKey(std::string* reason) const {
    if (_settings.KeyFile.empty()) {
        *reason = "no public key of the catalog's publisher is set";
        return std::nullopt;
    }
    try {
        return MinisignPublicKey::Parse(CatalogUpdateFolder::Read(_settings.KeyFile, 4096));
    } catch (const std::exception& e) {
        *reason = "the public key " + _settings.KeyFile.string() + " cannot be used: " + e.what();
        return std::nullopt;
    }
}

// A second call does nothing. The saved state is loaded before the coroutine is launched, so the
// last outcome and the validators are there before any check can run.
void CatalogUpdate::Start() {
    if (_started) return;
    _started = true;
    LoadState();
    engine::FireAndForget(StartAsync());
}

// Returns at once when Start was never called or the start-up is over; otherwise it looks again
// once per frame. Callers may therefore read the version in use right after it.
engine::Task<> CatalogUpdate::WhenStarted(engine::CancellationToken token) {
    auto self = shared_from_this();
    while (_started && !_startUpDone) co_await engine::NextFrame(token);
}

engine::Task<> CatalogUpdate::StartAsync() {
    // The coroutine holds its own reference, so the object outlives each suspension. This requires
    // the object to be owned by a shared_ptr, and the other coroutines here do the same.
    auto self = shared_from_this();
    std::string keyReason;
    const std::optional<MinisignPublicKey> key = LoadKey(&keyReason);
    const CatalogUpdateFolder folder = _folder;
    const fs::path packagedCatalog = _settings.PackagedAssets / BucketData::ObjectsListFileKey;
    auto work = engine::RunOnWorker(
        [folder, key, packagedCatalog]() -> StartUp {
            StartUp result;
            try {
                fs::create_directories(folder.Root());
                folder.RemoveTemporaryFiles();
                // Without the key nothing of the update can be checked, so nothing of it is used;
                // it stays on disk for a run that has the key again.
                if (!key) return result;
                const int64_t current = folder.CurrentVersion();
                const std::vector<int64_t> versions = folder.Versions();
                // Newest first, which relies on Versions being in ascending order. With 5 in use
                // and 5, 7 and 8 on disk, 8 is tried; if it is refused it is removed and 7 is
                // tried, and the loop stops at 5.
                for (auto it = versions.rbegin(); it != versions.rend() && *it > current; ++it) {
                    try {
                        CatalogManifest manifest = folder.Verify(*it, *key);
                        // New add-ons are counted against what the user had until now: the version
                        // in use before, or the packaged catalog when there was none.
                        const fs::path older = current > 0
                                                   ? folder.VersionFolder(current) / CatalogManifest::CatalogDatabase
                                                   : packagedCatalog;
                        std::set<int64_t> added = CatalogUpdateFolder::AddedAddons(
                            older, folder.VersionFolder(*it) / CatalogManifest::CatalogDatabase);
                        // Written before the switch: a kill in between takes the version again.
                        folder.WriteNewAddons(*it, added);
                        folder.SetCurrentVersion(*it);
                        // The whole result is replaced, so the problems gathered from newer
                        // versions that were dropped are moved across to keep them.
                        result = {*it, std::move(manifest), std::move(added), true, std::move(result.Problems)};
                        break;
                    } catch (const CatalogRefused& e) {
                        result.Problems.push_back(std::string("a prepared catalog was dropped: ") + e.what());
                        folder.RemoveVersion(*it);
                    }
                }
                // No newer version was taken, so the one already in use has to verify again before
                // this run relies on it. Its list of new add-ons is read back, not worked out
                // again.
                if (!result.TakenNow && current > 0) {
                    try {
                        result.Manifest = folder.Verify(current, *key);
                        result.Version = current;
                        result.NewAddons = folder.ReadNewAddons(current);
                    } catch (const CatalogRefused& e) {
                        result.Problems.push_back(std::string("the catalog update in use was damaged and is dropped; "
                                                              "the packaged catalog is used: ") +
                                                  e.what());
                        // The switch back to 0 comes before the removal. A kill in between then
                        // leaves an unused folder, and not a current version whose folder is gone.
                        folder.SetCurrentVersion(0);
                        folder.RemoveVersion(current);
                    }
                }
                // Only the version chosen for this run stays. With Version 0 all are removed, and
                // the run goes on with the packaged catalog.
                for (int64_t version : folder.Versions())
                    if (version != result.Version) folder.RemoveVersion(version);
            } catch (const std::exception& e) {
                // Any other failure discards what was gathered so far, so the run uses the
                // packaged catalog and never a half-filled result.
                result = {};
                result.Problems.push_back(std::string("the catalog updates could not be read: ") + e.what());
            }
            return result;
        },
        _lifetime.Token());
    StartUp result = co_await work;
    _status.Version = result.Version;
    _status.Date = result.Manifest ? result.Manifest->Date : std::string();
    // The number is given only at the start that took the version; on later starts `_newAddons` is
    // still filled but the count is 0.
    _status.NewAddonCount = result.TakenNow ? static_cast<int>(result.NewAddons.size()) : 0;
    _newAddons = std::move(result.NewAddons);
    _currentManifest = std::move(result.Manifest);
    // The manifest already names the hash of each database in use, so BaseHash can answer from
    // here without reading the files.
    if (_currentManifest)
        for (const ManifestDatabase& database : _currentManifest->Databases)
            _baseHashes[database.Name] = database.Sha256;
    if (result.TakenNow)
        engine::Log::Info(fmt::format("Catalog version {} is in use from this start ({} new add-ons)", result.Version,
                                      _status.NewAddonCount));
    for (const std::string& problem : result.Problems) engine::Log::Warning("Catalog update: " + problem);
    // This replaces the outcome loaded from the last run. All problems are logged, but only the
    // last one fits in the status.
    if (!result.Problems.empty()) {
        _status.Outcome = CatalogCheckOutcome::Refused;
        _status.Reason = result.Problems.back();
    }
    if (!key && !_settings.Url.empty()) engine::Log::Warning("Catalog update: " + keyReason + "; no update is used");
    // Set after the version, manifest and add-ons are in place, because WhenStarted lets its
    // callers go on as soon as it sees this flag.
    _startUpDone = true;
    Changed();
    if (!_settings.Url.empty()) engine::FireAndForget(ScheduleChecks());
}

// Runs checks until the token is cancelled. The settings are in seconds and Delay takes
// milliseconds, hence the factor of 1000.
engine::Task<> CatalogUpdate::ScheduleChecks() {
    auto self = shared_from_this();
    engine::CancellationToken token = _lifetime.Token();
    co_await engine::Delay(_settings.FirstCheckDelaySeconds * 1000, token);
    for (;;) {
        const bool settled = co_await CheckAsync();
        double wait = _settings.CheckIntervalSeconds;
        if (settled) {
            _retrySeconds = _settings.RetrySeconds;
        } else {
            // Unsettled checks are repeated sooner, with the wait doubling up to the normal
            // interval. With a retry of 60 and an interval of 200 the waits are 60, 120, 200, 200;
            // one settled check brings the retry back to 60.
            wait = std::min(_retrySeconds, _settings.CheckIntervalSeconds);
            _retrySeconds = std::min(_retrySeconds * 2, _settings.CheckIntervalSeconds);
        }
        co_await engine::Delay(wait * 1000, token);
    }
}

void CatalogUpdate::RequestCheck() {
    // The object is passed as a parameter and not captured: captures live in the lambda, which is
    // gone when this function returns, while parameters are kept in the coroutine's frame.
    auto check = [](std::shared_ptr<CatalogUpdate> self) -> engine::Task<> { co_await self->CheckAsync(); };
    engine::FireAndForget(check(shared_from_this()));
}

// Unlike RequestCheck, this lets the caller wait for the end of the check and drops only the
// settled flag.
engine::Task<> CatalogUpdate::Check() {
    auto self = shared_from_this();
    co_await CheckAsync();
}

// The common end of a check. Whatever the log line or the state file uses must be set before the
// call: PreparedVersion for a prepared version, and the validators, which SaveState writes.
void CatalogUpdate::Finish(CatalogCheckOutcome outcome, std::string reason) {
    _status.Outcome = outcome;
    _status.Reason = std::move(reason);
    _status.LastCheck = Now();
    _status.Progress = 0;
    if (outcome == CatalogCheckOutcome::UpToDate || outcome == CatalogCheckOutcome::Prepared)
        engine::Log::Info(std::string("Catalog update: ") +
                          (outcome == CatalogCheckOutcome::Prepared
                               ? "version " + std::to_string(_status.PreparedVersion) + " is ready for the next start"
                               : "the catalog is up to date"));
    else
        engine::Log::Warning(std::string("Catalog update: ") +
                             (outcome == CatalogCheckOutcome::Refused ? "refused: " : "could not check: ") +
                             _status.Reason);
    try {
        // A state that cannot be saved must not turn a finished check into a failure; the next run
        // merely starts from older values.
        SaveState();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Catalog update: the state could not be saved: ") + e.what());
    }
    Changed();
}

// The result tells ScheduleChecks how long to wait: true when an early repeat would not help,
// false when it may, as after a lost connection or a full disk.
engine::Task<bool> CatalogUpdate::CheckAsync() {
    auto self = shared_from_this();
    // While a check is running, another call returns at once with true and does not wait for the
    // running one.
    if (_checking || _settings.Url.empty()) co_return true;
    co_await WhenStarted(_lifetime.Token());
    _checking = true;
    // The destructor lowers the flag on each way out, including the exception of a cancelled
    // token. A flag left up would make later checks return without doing anything.
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{_checking};
    _status.Outcome = CatalogCheckOutcome::Checking;
    _status.Progress = 0;
    _status.CheckBytes = 0;
    Changed();

    std::string reason;
    const std::optional<MinisignPublicKey> key = LoadKey(&reason);
    if (!key) {
        Finish(CatalogCheckOutcome::Refused, reason);
        co_return true;
    }
    if (!engine::IsHttpLocation(_settings.Url)) {
        Finish(CatalogCheckOutcome::Refused, "the catalog site " + _settings.Url + " is not an http or https address");
        co_return true;
    }
    const engine::CancellationToken token = _lifetime.Token();
    try {
        fs::create_directories(_folder.WorkFolder());
    } catch (const std::exception& e) {
        Finish(IsDiskFullMessage(e.what()) ? CatalogCheckOutcome::DiskFull : CatalogCheckOutcome::CouldNotCheck,
               e.what());
        co_return false;
    }

    // The manifest, asked for with the validators of a version this app holds.
    CatalogFetch manifestFetch = CatalogFetch::Of(_settings.Url + "catalog.json", _folder.WorkFolder() / "catalog.json",
                                                  CatalogManifest::MaxManifestBytes);
    manifestFetch.Timeouts = _settings.Timeouts;
    // The newest version this app has, whether in use or waiting for the next start.
    const int64_t held = std::max(_status.Version, _status.PreparedVersion);
    // A 304 may only mean that the site still has what is held here. If the validators belong to
    // version 7 but 7 was dropped at the start and 6 is in use, they are not sent and the manifest
    // is fetched in full.
    if (_validatorsVersion > 0 && _validatorsVersion == held) {
        if (!_etag.empty()) manifestFetch.Headers.emplace_back("If-None-Match", _etag);
        if (!_lastModified.empty()) manifestFetch.Headers.emplace_back("If-Modified-Since", _lastModified);
    }
    CatalogFetchResult fetched = co_await CatalogDownload::Fetch(manifestFetch, token);
    _status.CheckBytes += fetched.ReceivedBytes;
    // With an unchanged manifest there is no need to fetch the signature.
    if (fetched.Outcome == CatalogFetchResult::Kind::NotModified) {
        Finish(CatalogCheckOutcome::UpToDate, "");
        co_return true;
    }
    if (fetched.Outcome != CatalogFetchResult::Kind::Done) {
        Finish(fetched.Outcome == CatalogFetchResult::Kind::DiskFull ? CatalogCheckOutcome::DiskFull
                                                                     : CatalogCheckOutcome::CouldNotCheck,
               manifestFetch.Url + ": " + fetched.Error);
        co_return false;
    }
    CatalogFetch signatureFetch =
        CatalogFetch::Of(_settings.Url + "catalog.json.minisig", _folder.WorkFolder() / "catalog.json.minisig",
                         CatalogManifest::MaxSignatureBytes);
    signatureFetch.Timeouts = _settings.Timeouts;
    CatalogFetchResult signed_ = co_await CatalogDownload::Fetch(signatureFetch, token);
    _status.CheckBytes += signed_.ReceivedBytes;
    if (signed_.Outcome != CatalogFetchResult::Kind::Done) {
        Finish(signed_.Outcome == CatalogFetchResult::Kind::DiskFull ? CatalogCheckOutcome::DiskFull
                                                                     : CatalogCheckOutcome::CouldNotCheck,
               signatureFetch.Url + ": " + signed_.Error);
        co_return false;
    }

    // Checked on a worker: nothing of the manifest is read before its signature holds.
    struct Verified {
        // The text and signature are kept byte for byte, because PrepareVersion stores them beside
        // the databases, where the signature must still fit the text.
        std::string Text;
        std::string Signature;
        std::optional<CatalogManifest> Manifest;
        std::string Reason;
    };
    const fs::path manifestFile = manifestFetch.File;
    const fs::path signatureFile = signatureFetch.File;
    const MinisignPublicKey publicKey = *key;
    auto verifying = engine::RunOnWorker(
        [manifestFile, signatureFile, publicKey]() {
            Verified verified;
            try {
                verified.Text = CatalogUpdateFolder::Read(manifestFile, CatalogManifest::MaxManifestBytes);
                verified.Signature = CatalogUpdateFolder::Read(signatureFile, CatalogManifest::MaxSignatureBytes);
            } catch (const std::exception& e) {
                verified.Reason = e.what();
                return verified;
            }
            // The check and the parse below both work on the text in memory, so what is parsed is
            // exactly what was signed, even if the file changes meanwhile.
            MinisignVerdict verdict = MinisignVerify(publicKey, verified.Text, verified.Signature);
            if (!verdict.Valid) {
                verified.Reason = "catalog.json: " + verdict.Reason;
                return verified;
            }
            try {
                verified.Manifest = CatalogManifest::Parse(verified.Text);
            } catch (const ManifestError& e) {
                verified.Reason = e.what();
            }
            return verified;
        },
        token);
    Verified verified = co_await verifying;
    if (!verified.Manifest) {
        // A publication that was half uploaded looks the same: tried again soon.
        Finish(CatalogCheckOutcome::Refused, verified.Reason);
        co_return false;
    }
    const CatalogManifest& manifest = *verified.Manifest;
    // The same number is enough for a version prepared in this run; for the one in use the
    // databases must be equal as well, or the case falls through to the refusal below.
    if (manifest.Version == _status.PreparedVersion || (manifest.Version == _status.Version && _currentManifest &&
                                                        manifest.Databases == _currentManifest->Databases)) {
        // Remembered before Finish saves them, so that the next check, even in a later run, can be
        // answered with a 304.
        _etag = fetched.ETag;
        _lastModified = fetched.LastModified;
        _validatorsVersion = manifest.Version;
        Finish(CatalogCheckOutcome::UpToDate, "");
        co_return true;
    }
    // Versions only go up. With 7 held, a site offering 6, or a 7 with other databases, is
    // refused, while 8 is prepared.
    if (manifest.Version <= held) {
        Finish(CatalogCheckOutcome::Refused,
               manifest.Version == held
                   ? fmt::format("the site's version {} differs from the version {} this app holds", manifest.Version,
                                 held)
                   : fmt::format("the site offers version {}, older than the version {} this app holds",
                                 manifest.Version, held));
        co_return true;
    }
    // On a failure PrepareVersion has said why; a refusal waits for the next scheduled check.
    const CatalogCheckOutcome outcome =
        co_await PrepareVersion(manifest, std::move(verified.Text), std::move(verified.Signature));
    if (outcome != CatalogCheckOutcome::Prepared) co_return outcome == CatalogCheckOutcome::Refused;
    // Stored together with the version just prepared, which is now the held one, so the test
    // before the next manifest request lets them be sent.
    _etag = fetched.ETag;
    _lastModified = fetched.LastModified;
    _validatorsVersion = manifest.Version;
    Finish(CatalogCheckOutcome::Prepared, "");
    co_return true;
}

// The local file a database can be copied from or patched against. Before any update only the
// catalog and the search index have a packaged counterpart; any other name gives an empty path.
fs::path CatalogUpdate::BaseFile(const std::string& name) const {
    if (_status.Version > 0) return _folder.VersionFolder(_status.Version) / name;
    if (name == CatalogManifest::CatalogDatabase) return _settings.PackagedAssets / BucketData::ObjectsListFileKey;
    if (name == CatalogManifest::SearchDatabase) return _settings.PackagedAssets / SearchIndexSchema::FileKey;
    return {};
}

// Worked out once per name and then remembered, which holds good because the version in use does
// not change during a run. An empty hash means there is no usable base, so PrepareVersion fetches
// the whole file.
engine::Task<std::string> CatalogUpdate::BaseHash(std::string name) {
    auto self = shared_from_this();
    if (auto it = _baseHashes.find(name); it != _baseHashes.end()) co_return it->second;
    const fs::path file = BaseFile(name);
    std::string hash;
    std::error_code error;
    if (!file.empty() && fs::is_regular_file(file, error)) {
        auto hashing = engine::RunOnWorker(
            [file]() {
                try {
                    return Sha256HexOfFile(file);
                } catch (const std::exception&) {
                    // An unreadable base is treated like a missing one: it costs a larger download
                    // but does not end the check.
                    return std::string();
                }
            },
            _lifetime.Token());
        hash = co_await hashing;
    }
    _baseHashes[name] = hash;
    co_return hash;
}

// Makes one database in the work folder in one of three ways: without a blob `reference` is
// copied, with a blob and a reference the blob is a patch against it, and with a blob alone it is
// the whole file, compressed.
engine::Task<CatalogUpdate::PreparedStep> CatalogUpdate::MakeDatabase(ManifestDatabase database,
                                                                      std::optional<ManifestBlob> blob,
                                                                      fs::path reference, fs::path work) {
    auto self = shared_from_this();
    const engine::CancellationToken token = _lifetime.Token();
    const fs::path destination = work / database.Name;
    PreparedStep result;
    // Named after the blob's hash, so a later check resumes the same blob, and the bytes of a
    // different one are never continued by mistake.
    const fs::path part = _folder.WorkFolder() / (blob ? blob->Sha256 + ".part" : database.Name + ".copy");
    if (blob) {
        CatalogFetch fetch = CatalogFetch::Of(_settings.Url + CatalogManifest::DataPath(blob->Sha256), part, 0,
                                              std::pair{blob->Size, blob->Sha256});
        fetch.Timeouts = _settings.Timeouts;
        // Progress runs over all databases of the version: with a total of 400, 100 done and 100
        // bytes of this blob received it is 0.5. The raw `this` stays valid because `self` lives
        // in the frame awaiting the fetch.
        fetch.Progress = [this](uint64_t bytes, uint64_t) {
            _status.Progress =
                _progressTotal
                    ? std::min(1.0f, static_cast<float>(_progressDone + bytes) / static_cast<float>(_progressTotal))
                    : 0.0f;
        };
        CatalogFetchResult fetched = co_await CatalogDownload::Fetch(fetch, token);
        _status.CheckBytes += fetched.ReceivedBytes;
        if (fetched.Outcome != CatalogFetchResult::Kind::Done) {
            // Only a mismatch counts as wrong bytes. A cut or a stall gives CouldNotCheck, which
            // leads to an early retry.
            result.WrongBytes = fetched.Outcome == CatalogFetchResult::Kind::Mismatch;
            result.Failure = fetched.Outcome == CatalogFetchResult::Kind::DiskFull ? CatalogCheckOutcome::DiskFull
                             : result.WrongBytes                                   ? CatalogCheckOutcome::Refused
                                                                                   : CatalogCheckOutcome::CouldNotCheck;
            result.Reason = fetch.Url + ": " + fetched.Error;
            co_return result;
        }
        // Added only once the whole blob is there, since the callback above already counts its
        // bytes while they arrive.
        _progressDone += blob->Size;
    }
    // Unpacked (or copied) and checked on a worker, into a sibling first.
    const fs::path out = work / (database.Name + ".partial");
    const uint64_t size = database.Size;
    const std::string sha = database.Sha256;
    const bool compressed = blob.has_value();
    // An empty reference becomes nullopt, and the worker then unpacks without a base file.
    const std::optional<fs::path> against =
        compressed && !reference.empty() ? std::optional<fs::path>(reference) : std::nullopt;
    const fs::path source = compressed ? part : reference;
    auto making = engine::RunOnWorker(
        [source, out, destination, size, sha, against, compressed]() -> PreparedStep {
            PreparedStep made;
            try {
                fs::create_directories(out.parent_path());
                if (compressed)
                    ZstdDecompressFile(source, out, size, against ? &*against : nullptr);
                else
                    fs::copy_file(source, out, fs::copy_options::overwrite_existing);
                // The size is compared first, so a file of the wrong length is not hashed. A
                // copied base goes through the same test, in case it changed after its hash was
                // taken.
                if (fs::file_size(out) != size || Sha256HexOfFile(out) != sha) {
                    made.Failure = CatalogCheckOutcome::Refused;
                    made.WrongBytes = true;
                    made.Reason = destination.filename().string() + " does not match its hash once made";
                } else {
                    // The contents are flushed before the rename. In the other order a power loss
                    // could leave the final name on a file whose data never reached the disk.
                    CatalogUpdateFolder::Sync(out);
                    fs::rename(out, destination);
                }
            } catch (const ZstdError& e) {
                // Data that cannot be unpacked counts as wrong bytes, so PrepareVersion can fall
                // back from a patch to the whole file. This handler has to stand before the
                // general one to be reached.
                made.Failure = CatalogCheckOutcome::Refused;
                made.WrongBytes = true;
                made.Reason = destination.filename().string() + ": " + e.what();
            } catch (const std::exception& e) {
                made.Failure =
                    IsDiskFullMessage(e.what()) ? CatalogCheckOutcome::DiskFull : CatalogCheckOutcome::CouldNotCheck;
                made.Reason = e.what();
            }
            // A failed attempt leaves no partial output behind in the work folder.
            if (made.Failure != CatalogCheckOutcome::None) {
                std::error_code ignored;
                fs::remove(out, ignored);
            }
            return made;
        },
        token);
    result = co_await making;
    if (compressed) {
        std::error_code ignored;
        fs::remove(part, ignored);
    }
    co_return result;
}

// Builds each database of the manifest in a work folder, then turns that folder into a version. On
// failure it has already called Finish, so the caller must not; on success Finish is left to the
// caller, which first stores the validators.
engine::Task<CatalogCheckOutcome> CatalogUpdate::PrepareVersion(CatalogManifest manifest, std::string manifestText,
                                                                std::string signature) {
    auto self = shared_from_this();
    const CatalogManifest target = std::move(manifest);
    const engine::CancellationToken token = _lifetime.Token();
    const fs::path work = _folder.WorkFolder() / ("version-" + std::to_string(target.Version));
    _progressTotal = 0;
    _progressDone = 0;
    // Starts from the assumption that each database is fetched whole; the sum is corrected below
    // where a patch is used.
    for (const ManifestDatabase& database : target.Databases) _progressTotal += database.Full.Size;

    for (const ManifestDatabase& database : target.Databases) {
        const fs::path base = BaseFile(database.Name);
        const std::string baseHash = co_await BaseHash(database.Name);
        PreparedStep made;
        // The base already has the wanted bytes, so it is copied and nothing is downloaded.
        if (!baseHash.empty() && baseHash == database.Sha256) {
            made = co_await MakeDatabase(database, std::nullopt, base, work);
        } else {
            // A patch fits only the exact bytes it was made from, so it is looked up by the hash
            // of the base. With no base or no matching patch the whole file is fetched.
            const ManifestDelta* delta = baseHash.empty() ? nullptr : database.DeltaFrom(baseHash);
            if (delta) {
                // For a full size of 100 and a patch of 10, a total of 100 becomes 10. If the
                // patch then gives wrong bytes, the 100 is added again and the total is 110.
                _progressTotal = _progressTotal - database.Full.Size + delta->Patch.Size;
                made = co_await MakeDatabase(database, delta->Patch, base, work);
                // A patch that gives other bytes than promised: the whole file may still be right.
                if (made.WrongBytes) {
                    engine::Log::Warning("Catalog update: " + made.Reason + "; the whole file is fetched instead");
                    _progressTotal += database.Full.Size;
                    made = co_await MakeDatabase(database, database.Full, {}, work);
                }
            } else {
                made = co_await MakeDatabase(database, database.Full, {}, work);
            }
        }
        // The first failure ends the whole preparation: a version is put in place with all its
        // databases or not at all.
        if (made.Failure != CatalogCheckOutcome::None) {
            Finish(made.Failure, made.Reason);
            co_return made.Failure;
        }
    }

    // Complete: the signed manifest beside the databases, then one rename makes it a version.
    const CatalogUpdateFolder folder = _folder;
    const int64_t version = target.Version;
    // The version in use is spared when others are removed, because this run still reads its
    // databases. The start that takes the new version clears it away.
    const int64_t inUse = _status.Version;
    auto placing = engine::RunOnWorker(
        [folder, work, version, inUse, manifestText, signature]() -> std::string {
            try {
                CatalogUpdateFolder::WriteDurably(work / "catalog.json", manifestText);
                CatalogUpdateFolder::WriteDurably(work / "catalog.json.minisig", signature);
                fs::create_directories(folder.VersionFolder(version).parent_path());
                // A folder cannot be renamed onto one that has contents, so a leftover of the same
                // version has to go first.
                folder.RemoveVersion(version);
                fs::rename(work, folder.VersionFolder(version));
                CatalogUpdateFolder::Sync(folder.VersionFolder(version));
                // An older prepared version is of no use any more.
                for (int64_t other : folder.Versions())
                    if (other != version && other != inUse) folder.RemoveVersion(other);
                // An empty string tells the code outside the worker that the placing succeeded.
                return {};
            } catch (const std::exception& e) {
                return e.what();
            }
        },
        token);
    const std::string failed = co_await placing;
    if (!failed.empty()) {
        const CatalogCheckOutcome outcome =
            IsDiskFullMessage(failed) ? CatalogCheckOutcome::DiskFull : CatalogCheckOutcome::CouldNotCheck;
        Finish(outcome, failed);
        co_return outcome;
    }
    // Set before the caller runs Finish, which names this version in its log line, and taken into
    // account by the next check as a held version.
    _status.PreparedVersion = version;
    co_return CatalogCheckOutcome::Prepared;
}

// Reads the size and hash of one key from the files index of the version in use. Nullopt covers a
// key without a row as well as an index that cannot be opened or queried. Each call opens its own
// connection on the worker.
engine::Task<std::optional<std::pair<uint64_t, std::string>>> CatalogUpdate::LookUpFile(std::string key) {
    auto self = shared_from_this();
    const fs::path index = _folder.VersionFolder(_status.Version) / CatalogManifest::FilesDatabase;
    auto looking = engine::RunOnWorker(
        [index, key]() -> std::optional<std::pair<uint64_t, std::string>> {
            std::optional<std::pair<uint64_t, std::string>> found;
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(index.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
                sqlite3_stmt* select = nullptr;
                if (sqlite3_prepare_v2(db, CatalogFilesSchema::SelectFileCommand, -1, &select, nullptr) == SQLITE_OK) {
                    // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
                    sqlite3_bind_text(select, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
                    if (sqlite3_step(select) == SQLITE_ROW) {
                        // The pointer belongs to the statement and is good only until it is
                        // finalized, so the text is copied into `found` before that.
                        const auto* hash = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                        found.emplace(static_cast<uint64_t>(sqlite3_column_int64(select, 0)), hash ? hash : "");
                    }
                }
                // Finalizing a null statement does nothing, so this also serves when the prepare
                // failed.
                sqlite3_finalize(select);
            }
            // Also runs after a failed open, because SQLite usually hands out a handle even then,
            // and it has to be released.
            sqlite3_close(db);
            return found;
        },
        _lifetime.Token());
    co_return co_await looking;
}

// Gives the path of a file of the catalog, downloading it if needed. An empty string tells the
// caller to use the packaged file; a file that the update names but that cannot be had is an
// exception.
engine::Task<std::string> CatalogUpdate::Locate(std::string key, engine::CancellationToken token,
                                                std::function<void(float)> progress) {
    auto self = shared_from_this();
    co_await WhenStarted(token);
    // The two databases come from the version's own folder and are not looked up in the files
    // index.
    if (key == BucketData::ObjectsListFileKey || key == SearchIndexSchema::FileKey) {
        if (_status.Version == 0) co_return std::string();
        co_return (_folder.VersionFolder(_status.Version) / (key == BucketData::ObjectsListFileKey
                                                                 ? CatalogManifest::CatalogDatabase
                                                                 : CatalogManifest::SearchDatabase))
            .string();
    }
    if (_status.Version == 0) co_return std::string();
    const std::optional<std::pair<uint64_t, std::string>> entry = co_await LookUpFile(key);
    if (!entry) co_return std::string();  // not a file of the update: the packaged one
    const auto [size, sha] = *entry;
    const fs::path stored = _folder.StoredFile(sha);
    if (stored.empty()) throw engine::IOException("the files index of the catalog holds a malformed hash for " + key);
    std::error_code error;
    // Comparing the size is enough here, as the download below gives a file this name only after
    // its hash was checked.
    if (fs::is_regular_file(stored, error) && fs::file_size(stored, error) == size) co_return stored.string();

    // The packaged file serves when it holds the same bytes (checked once a run).
    const fs::path packaged = _settings.PackagedAssets / key;
    // Remembered by key, so a packaged file is hashed at most once it has been compared; the hash
    // wanted for a key stays the same while the version in use does.
    if (!_packagedMatches.contains(key)) {
        bool same = false;
        // The cheap size test comes first, and only a packaged file of the right length is read
        // and hashed.
        if (fs::is_regular_file(packaged, error) && fs::file_size(packaged, error) == size) {
            auto hashing = engine::RunOnWorker(
                [packaged]() {
                    try {
                        return Sha256HexOfFile(packaged);
                    } catch (const std::exception&) {
                        return std::string();
                    }
                },
                token);
            same = co_await hashing == sha;
        }
        _packagedMatches[key] = same;
    }
    if (_packagedMatches[key]) co_return std::string();

    if (_settings.Url.empty())
        throw engine::HttpRequestException("the file " + key +
                                           " came with a catalog update and no catalog site is set");
    while (_fetching.contains(sha)) co_await engine::NextFrame(token);
    // Another caller may have finished the same file during the wait. If that download failed the
    // file is still missing, and this caller tries for itself.
    if (fs::is_regular_file(stored, error) && fs::file_size(stored, error) == size) co_return stored.string();
    // Nothing is awaited between the end of the wait and this insert, so no other coroutine can
    // claim the same hash in between. Two downloads at once would write to the same part file.
    _fetching.insert(sha);
    // Takes the hash out again on each way out, exceptions included; otherwise callers waiting for
    // it would wait until they are cancelled.
    struct Fetching {
        std::set<std::string>& Set;
        std::string Sha;
        ~Fetching() { Set.erase(Sha); }
    } fetching{_fetching, sha};
    // The part is named after the hash, so an interrupted download goes on from there the next
    // time, even if another key asks for the same content.
    CatalogFetch fetch = CatalogFetch::Of(_settings.Url + CatalogManifest::FilePath(sha),
                                          _folder.FilesFolder() / (sha + ".part"), 0, std::pair{size, sha});
    fetch.Timeouts = _settings.Timeouts;
    fetch.Progress = [progress, size = size](uint64_t bytes, uint64_t) {
        // The callback may be empty, and an expected size of 0 must not be divided by.
        if (progress && size > 0) progress(std::min(1.0f, static_cast<float>(bytes) / static_cast<float>(size)));
    };
    CatalogFetchResult fetched = co_await CatalogDownload::Fetch(fetch, token);
    switch (fetched.Outcome) {
        case CatalogFetchResult::Kind::Done:
            // Only checked bytes ever get the stored name, and the size tests above depend on
            // that.
            fs::rename(fetch.File, stored);
            co_return stored.string();
        case CatalogFetchResult::Kind::DiskFull:
            // The message begins with the words by which a full disk is recognised elsewhere in
            // the program.
            throw engine::IOException("Disk full. " + key + " could not be downloaded: " + fetched.Error);
        case CatalogFetchResult::Kind::Mismatch:
            throw engine::IOException("the download of " + key + " was discarded: " + fetched.Error);
        // No conditional headers are sent here, so a 304 is not a usable answer and is reported
        // like a failed request.
        case CatalogFetchResult::Kind::NotModified:
        case CatalogFetchResult::Kind::Failed:
            break;
    }
    throw engine::HttpRequestException(fetch.Url + ": " + fetched.Error);
}

// Tells what a file weighs without fetching it. Nullopt means that the packaged catalog is in use
// or that the index gave no entry.
engine::Task<std::optional<uint64_t>> CatalogUpdate::SizeOf(std::string key) {
    auto self = shared_from_this();
    co_await WhenStarted(_lifetime.Token());
    if (_status.Version == 0) co_return std::nullopt;
    const std::optional<std::pair<uint64_t, std::string>> entry = co_await LookUpFile(key);
    if (!entry) co_return std::nullopt;
    co_return entry->first;
}

// Restores the last check for display and the validators for the next one. A prepared version is
// not part of this state: StartAsync finds it on disk.
void CatalogUpdate::LoadState() {
    std::string text;
    try {
        text = CatalogUpdateFolder::Read(_folder.StateFile(), 1 << 16);
    } catch (const std::exception&) {
        return;  // never checked
    }
    // With exceptions switched off, damaged text gives a discarded value, which is not an object,
    // so the defaults stay as if no check had been made.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return;
    _status.LastCheck = json.value("lastCheck", int64_t{0});
    _status.Outcome = OutcomeOf(json.value("outcome", std::string()));
    _status.Reason = json.value("reason", std::string());
    _etag = json.value("etag", std::string());
    _lastModified = json.value("lastModified", std::string());
    _validatorsVersion = json.value("validatorsVersion", int64_t{0});
}

void CatalogUpdate::SaveState() {
    // The keys must match those in LoadState, where a key that is absent falls back to its default
    // without notice.
    nlohmann::json json{{"lastCheck", _status.LastCheck}, {"outcome", ToString(_status.Outcome)},
                        {"reason", _status.Reason},       {"etag", _etag},
                        {"lastModified", _lastModified},  {"validatorsVersion", _validatorsVersion}};
    fs::create_directories(_folder.Root());
    CatalogUpdateFolder::WriteDurably(_folder.StateFile(), json.dump(1) + "\n");
}

}  // namespace app

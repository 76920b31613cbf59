#pragma once
// CatalogUpdate: following a published catalog site (docs/publishing.md) without ever making the
// user wait for it.
//
// Start-up (Start, called when the start-loading page starts its wait): on a worker, the
// temporary files a killed run left are removed, a prepared version newer than the one in use
// is checked (signature, sizes, hashes) and taken by one rename, and the version in use is
// checked the same way; a version that fails is dropped and the one before it (in the end the
// packaged catalog) is used. Until this is done, locating the catalog or its index waits for it;
// it is done long before the page's wait ends.
//
// Checks (in the background, a few seconds after start-up, then every CheckIntervalSeconds, and
// on RequestCheck): catalog.json is asked for with its validators (ETag, Last-Modified). A 304
// ends the check. A new manifest is accepted only with a valid signature and a version newer
// than every version held; then each database is prepared beside the one in use, from the
// smallest thing that leads there: nothing (unchanged), a patch from the database held, or the
// whole file; every download is checked against the manifest's size and hash, every database
// after patching too. A complete version becomes versions/<N> in one rename, for the next
// start to take. A failed check keeps everything as it was and is retried after RetrySeconds,
// doubling each time up to the interval.
//
// States of a check (Status().Outcome):
//   None --RequestCheck/schedule--> Checking --304 or the same version--> UpToDate
//                                            --new version prepared--> Prepared
//                                            --no answer, HTTP error, cut, stall--> CouldNotCheck
//                                            --bad signature, older version, wrong bytes--> Refused
//                                            --no space left--> DiskFull
// Only one check runs at a time; the outcome of the last is kept in state.json with its time.
//
// Files on demand (Locate): the pictures and add-on files a version names in files.db are taken
// from the packaged assets when those hold the same bytes, else from files/ (fetched from the
// site when first needed, resumed, checked). Main thread; the hashing, patching and checking run
// on workers and requests on threads of their own, so no frame waits for any of it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/AssetSource.h"
#include "base/CatalogManifest.h"
#include "base/Minisign.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/platform/HttpTransfer.h"
#include "store/CatalogUpdateFolder.h"

namespace app {

enum class CatalogCheckOutcome { None, Checking, UpToDate, Prepared, CouldNotCheck, Refused, DiskFull };
// The outcome's name, as the saved state and the settings' text keys spell it ("UpToDate").
const char* ToString(CatalogCheckOutcome outcome);

struct CatalogUpdateStatus {
    int64_t Version = 0;    // the version in use; 0: the packaged catalog
    std::string Date;       // its date, as the manifest says it; empty for the packaged catalog
    int64_t LastCheck = 0;  // Unix seconds when the last check ended; 0: never
    CatalogCheckOutcome Outcome = CatalogCheckOutcome::None;
    std::string Reason;           // why, for CouldNotCheck, Refused and DiskFull (English, for the log)
    int64_t PreparedVersion = 0;  // a version ready for the next start; 0: none
    float Progress = 0;           // 0..1 of the running check's downloads
    int NewAddonCount = 0;        // add-ons the version taken at this start added
    uint64_t CheckBytes = 0;      // bytes the last (or running) check received, headers included
};

struct CatalogUpdateSettings {
    std::string Url;                       // the site's root; "/" is added when missing; empty: no checks
    std::filesystem::path KeyFile;         // the publisher's public key; without it no update is used
    std::filesystem::path Folder;          // where updates are kept (CatalogUpdateFolder)
    std::filesystem::path PackagedAssets;  // the packaged catalog, the fallback and the first base
    double FirstCheckDelaySeconds = 5;     // after start-up
    double CheckIntervalSeconds = 6 * 3600;
    double RetrySeconds = 60;  // after a failed check; doubles up to the interval
    engine::HttpTimeouts Timeouts;
    std::function<int64_t()> WallClock;  // Unix seconds; the system clock when empty
};

class CatalogUpdate : public IAssetSource, public std::enable_shared_from_this<CatalogUpdate> {
public:
    explicit CatalogUpdate(CatalogUpdateSettings settings);
    ~CatalogUpdate() override;
    CatalogUpdate(const CatalogUpdate&) = delete;
    CatalogUpdate& operator=(const CatalogUpdate&) = delete;

    // The update of this run, set by the app at start-up; null when none was made.
    static std::shared_ptr<CatalogUpdate> Current();
    static std::shared_ptr<CatalogUpdate> SetCurrent(std::shared_ptr<CatalogUpdate> update);

    // Start-up (above) and, with a site set, the background checks. Returns at once.
    void Start();
    bool IsStarted() const { return _started; }
    // Resolves once the start-up's take and checks are done.
    engine::Task<> WhenStarted(engine::CancellationToken token = {});

    // A check now, unless one runs already. Returns at once.
    void RequestCheck();
    // One check, awaited (a running one is not repeated: this then returns at once).
    engine::Task<> Check();

    const CatalogUpdateStatus& Status() const { return _status; }
    engine::Event<>& OnStatusChanged() { return _onStatusChanged; }
    // Added by the version in use (the list marks them "New").
    bool IsNew(int64_t addonId) const { return _newAddons.contains(addonId); }
    const std::set<int64_t>& NewAddons() const { return _newAddons; }
    const CatalogUpdateSettings& Settings() const { return _settings; }
    const CatalogUpdateFolder& Folder() const { return _folder; }

    engine::Task<std::string> Locate(std::string key, engine::CancellationToken token,
                                     std::function<void(float)> progress) override;
    engine::Task<std::optional<uint64_t>> SizeOf(std::string key) override;

private:
    struct StartUp;
    struct PreparedStep;
    engine::Task<> StartAsync();
    engine::Task<> ScheduleChecks();
    engine::Task<bool> CheckAsync();  // false when the check should be retried soon
    // Prepared, or the outcome of the failure it finished the check with.
    engine::Task<CatalogCheckOutcome> PrepareVersion(CatalogManifest manifest, std::string manifestText,
                                                     std::string signature);
    // One database of a new version into `work`: `blob` (a patch against `reference`, or the
    // whole file without one) fetched and unpacked, or `reference` copied when there is no blob.
    engine::Task<PreparedStep> MakeDatabase(ManifestDatabase database, std::optional<ManifestBlob> blob,
                                            std::filesystem::path reference, std::filesystem::path work);
    engine::Task<std::string> BaseHash(std::string name);
    std::filesystem::path BaseFile(const std::string& name) const;
    engine::Task<std::optional<std::pair<uint64_t, std::string>>> LookUpFile(std::string key);
    void Finish(CatalogCheckOutcome outcome, std::string reason);
    void Changed();
    void LoadState();
    void SaveState();
    std::optional<MinisignPublicKey> LoadKey(std::string* reason) const;
    int64_t Now() const;

    CatalogUpdateSettings _settings;
    CatalogUpdateFolder _folder;
    CatalogUpdateStatus _status;
    engine::Event<> _onStatusChanged;
    engine::CancellationTokenSource _lifetime;
    std::set<int64_t> _newAddons;
    std::optional<CatalogManifest> _currentManifest;
    std::map<std::string, std::string> _baseHashes;  // database name -> hash of the base
    std::map<std::string, bool> _packagedMatches;    // key -> the packaged file is the site's
    std::set<std::string> _fetching;                 // hashes being downloaded
    std::string _etag;
    std::string _lastModified;
    int64_t _validatorsVersion = 0;  // the version the validators above belong to
    double _retrySeconds = 0;
    uint64_t _progressTotal = 0;  // bytes the running check downloads
    uint64_t _progressDone = 0;   // of them, in files complete
    bool _started = false;
    bool _startUpDone = false;
    bool _checking = false;
};

}  // namespace app

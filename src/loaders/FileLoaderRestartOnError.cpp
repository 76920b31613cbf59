/*
 * Drives a wrapped file loader in a loop of wait, attempt and report. LoadWhileError sleeps in
 * WaitForCooldown, raises the next wait with UpCooldown, then runs the inner Load; success or
 * cancellation leaves the loop. The wait and the failure count are members, so both carry over
 * from one Load to the next.
 */
#include "loaders/FileLoaderRestartOnError.h"

#include <algorithm>

#include "engine/async/Awaitables.h"

namespace app {

FileLoaderRestartOnError::FileLoaderRestartOnError(std::shared_ptr<IFileLoader> fileLoader, int maxCooldown)
    : _fileLoader(std::move(fileLoader)), _maxCooldown(maxCooldown) {
    _fileLoaderProgress =
        _fileLoader->OnProgressUpdate().Listen([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

engine::Task<LoadStatus> FileLoaderRestartOnError::Load(engine::CancellationToken token) {
    auto keepAlive = weak_from_this().lock();
    if (IsLoading()) co_return LoadStatus::InProgress;
    co_return co_await LoadWhileError(std::move(token));
}

engine::Task<LoadStatus> FileLoaderRestartOnError::LoadWhileError(engine::CancellationToken token) {
    for (;;) {
        co_await WaitForCooldown(_cooldownBeforeNextRequest, token);
        UpCooldown();
        LoadStatus status = co_await _fileLoader->Load(token);
        if (status == LoadStatus::Success || status == LoadStatus::Cancel) co_return status;
        // InProgress from the inner loader also lands here and counts as a failed attempt.
        OnAttemptFailed.Invoke(status, ++_failedAttempts);
    }
}

namespace {

// Holds a flag up for as long as it lives.
struct RaisedFlag {
    bool& flag;
    explicit RaisedFlag(bool& f) : flag(f) { flag = true; }
    ~RaisedFlag() { flag = false; }
    // A copy's destructor would lower the flag while the wait still runs.
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;
};

}  // namespace

engine::Task<> FileLoaderRestartOnError::WaitForCooldown(int waitSeconds, engine::CancellationToken token) {
    // Also lowered when a cancelled Delay throws, so IsLoading() does not stay true.
    RaisedFlag waiting(_isWaitingForCooldown);
    co_await engine::Delay(waitSeconds * 1000.0, std::move(token));
}

void FileLoaderRestartOnError::UpCooldown() {
    // Widened: a cap near the int range must not overflow the doubling.
    _cooldownBeforeNextRequest = static_cast<int>(std::min<long long>(2LL * _cooldownBeforeNextRequest, _maxCooldown));
}

}  // namespace app

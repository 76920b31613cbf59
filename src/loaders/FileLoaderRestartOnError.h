#pragma once
// FileLoaderRestartOnError: repeats a file loader's Load until it succeeds or is cancelled.
//
// Every attempt, the first one included, is preceded by a cool-down wait that doubles after each
// attempt up to a cap: with the default cap of 32 s the waits are 1, 2, 4, 8, 16, 32, 32, ... s.
// The wait never shrinks again for the life of the object, so a later Load starts with the
// current one. Failed attempts are not reported here: the wrapped loader logs them. Each one
// raises OnAttemptFailed with its status and the number of attempts failed so far, before the
// next wait, so that a caller can show a failed look while the loop goes on.
//
// States:
//   Idle --Load()--> CoolingDown (_isWaitingForCooldown) --wait over--> Attempting
//   Attempting --Success or Cancel--> Idle;  --any other status--> CoolingDown
// IsLoading() is true in CoolingDown and Attempting.
// Cancelling during an attempt ends Load with Cancel; cancelling during a wait ends it with an
// OperationCanceled failure instead of a status.
//
// Main thread only; the waits are engine timers (unscaled time).

#include <memory>

#include "loaders/IFileLoader.h"

namespace app {

class FileLoaderRestartOnError : public IFileLoader {
public:
    explicit FileLoaderRestartOnError(std::shared_ptr<IFileLoader> fileLoader, int maxCooldown = 32);  // seconds
    FileLoaderRestartOnError(const FileLoaderRestartOnError&) = delete;
    FileLoaderRestartOnError& operator=(const FileLoaderRestartOnError&) = delete;

    bool IsOverwriteFile() const override { return _fileLoader->IsOverwriteFile(); }
    void SetIsOverwriteFile(bool overwrite) override { _fileLoader->SetIsOverwriteFile(overwrite); }
    std::string PathToFile() const override { return _fileLoader->PathToFile(); }
    engine::Event<float>& OnProgressUpdate() override { return _onProgressUpdate; }
    // (status of the failed attempt, attempts failed so far by this object, 1 for the first)
    engine::Event<LoadStatus, int> OnAttemptFailed;
    bool IsLoading() const override { return _fileLoader->IsLoading() || _isWaitingForCooldown; }
    bool IsLoaded() const override { return _fileLoader->IsLoaded(); }
    engine::Task<LoadStatus> Load(engine::CancellationToken token) override;

private:
    engine::Task<LoadStatus> LoadWhileError(engine::CancellationToken token);
    engine::Task<> WaitForCooldown(int waitSeconds, engine::CancellationToken token);
    void UpCooldown();

    std::shared_ptr<IFileLoader> _fileLoader;
    engine::Event<float> _onProgressUpdate;
    int _maxCooldown;  // seconds
    bool _isWaitingForCooldown = false;
    int _cooldownBeforeNextRequest = 1;  // seconds
    int _failedAttempts = 0;
    // Last, so that it leaves the inner loader's event before the event above goes.
    engine::Subscription _fileLoaderProgress;
};

}  // namespace app

#pragma once
// FileLoaderWithEvents: a file loader that announces the start and the end of each load.
//
// Per Load: OnLoadingStart, the wrapped loader's progress, then OnSuccessLoadEnd (on Success
// only) and OnLoadEnd(status). A Load while one runs returns InProgress and raises nothing. A
// wrapped Load that throws (a cancelled retry wait) raises no end event.
//
// Main thread only.

#include <memory>

#include "loaders/IFileLoader.h"

namespace app {

class FileLoaderWithEvents : public IFileLoader {
public:
    explicit FileLoaderWithEvents(std::shared_ptr<IFileLoader> fileLoader);
    FileLoaderWithEvents(const FileLoaderWithEvents&) = delete;
    FileLoaderWithEvents& operator=(const FileLoaderWithEvents&) = delete;

    engine::Event<>& OnLoadingStart() { return _onLoadingStart; }
    engine::Event<LoadStatus>& OnLoadEnd() { return _onLoadEnd; }
    engine::Event<>& OnSuccessLoadEnd() { return _onSuccessLoadEnd; }

    bool IsOverwriteFile() const override { return _fileLoader->IsOverwriteFile(); }
    void SetIsOverwriteFile(bool overwrite) override { _fileLoader->SetIsOverwriteFile(overwrite); }
    std::string PathToFile() const override { return _fileLoader->PathToFile(); }
    engine::Event<float>& OnProgressUpdate() override { return _onProgressUpdate; }
    bool IsLoading() const override { return _fileLoader->IsLoading(); }
    bool IsLoaded() const override { return _fileLoader->IsLoaded(); }
    engine::Task<LoadStatus> Load(engine::CancellationToken token) override;

private:
    std::shared_ptr<IFileLoader> _fileLoader;
    engine::Event<> _onLoadingStart;
    engine::Event<float> _onProgressUpdate;
    engine::Event<LoadStatus> _onLoadEnd;
    engine::Event<> _onSuccessLoadEnd;
    // Last, so that it leaves the inner loader's event before the events above go.
    engine::Subscription _fileLoaderProgress;
};

}  // namespace app

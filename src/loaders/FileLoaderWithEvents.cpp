/*
 * Passes a load through to the wrapped loader and raises events around it, keeping no state of its
 * own about the load.
 */
#include "loaders/FileLoaderWithEvents.h"

namespace app {

FileLoaderWithEvents::FileLoaderWithEvents(std::shared_ptr<IFileLoader> fileLoader)
    : _fileLoader(std::move(fileLoader)) {
    _fileLoaderProgress =
        _fileLoader->OnProgressUpdate().Listen([this](float progress) { _onProgressUpdate.Invoke(progress); });
}

engine::Task<LoadStatus> FileLoaderWithEvents::Load(engine::CancellationToken token) {
    // Covers the end events too: a listener that drops the last outside reference cannot destroy
    // the event being raised.
    auto keepAlive = weak_from_this().lock();
    if (IsLoading()) co_return LoadStatus::InProgress;
    _onLoadingStart.Invoke();
    LoadStatus status = co_await _fileLoader->Load(std::move(token));
    if (status == LoadStatus::Success) _onSuccessLoadEnd.Invoke();
    _onLoadEnd.Invoke(status);
    co_return status;
}

}  // namespace app

/*
 * The constructor prepares a loader that overwrites the old catalog and logs its progress. Run
 * then awaits the copy before opening the two databases one after the other, because the catalog
 * is opened from the file just copied.
 */
#include "app/StartupSpine.h"

#include <cmath>
#include <string>

#include "app/BucketData.h"
#include "app/FillFileNames.h"
#include "app/FolderToSave.h"
#include "engine/platform/Log.h"
#include "loaders/FileLoader.h"
#include "loaders/FileLoaderWithEvents.h"
#include "store/DataBaseExecuters.h"

namespace app {

StartupSpine::StartupSpine()
    : _fileLoader(std::make_shared<FileLoaderWithEvents>(std::make_shared<FileLoader>(BucketData::ObjectsListFileKey))) {
    _fileLoader->SetIsOverwriteFile(true);
    // The handler captures this object, which must therefore outlive the loading.
    _fileLoader->OnProgressUpdate().Subscribe([this](float progress) {
        int percent = static_cast<int>(std::floor(progress * 100));
        // Integer division logs once per step of ten: after 12, a 19 is silent and 20 is logged.
        // The initial -1 also divides to 0, so nothing is logged below 10 %.
        if (percent / 10 != _lastReportedPercent / 10) {
            _lastReportedPercent = percent;
            engine::Log::Info("Copying the catalog: " + std::to_string(percent) + " %");
        }
    });
}

StartupSpine::~StartupSpine() = default;

engine::Task<bool> StartupSpine::Run() {
    engine::Log::Info("Copying the catalog '" + BucketData::ObjectsListFileKey + "'");
    LoadStatus status = co_await _fileLoader->Load({});
    if (status != LoadStatus::Success) {
        engine::Log::Error("The catalog could not be copied: " + std::string(ToString(status)));
        co_return false;
    }
    // A failure to open either database becomes a false result here instead of leaving the task as
    // an exception.
    try {
        std::string folder = FolderToSave::FolderPath();
        co_await DataBaseExecuters::Instance().OpenObjectsListDB(folder + "/" + BucketData::ObjectsListFileKey);
        co_await DataBaseExecuters::Instance().OpenSavedDataDB(folder + "/" + FillFileNames::SavedDataDataBaseFileName);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        co_return false;
    }
    engine::Log::Info("Catalog loaded: both databases are open");
    co_return true;
}

}  // namespace app

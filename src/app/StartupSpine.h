#pragma once
// The start-up sequence without pages: copies the catalog from the packaged assets into the
// data folder (replacing the previous copy), then opens the catalog and the saved-data
// databases, logging progress. The headless command line runs it until the start-loading page
// takes this job over.

#include <memory>

#include "engine/async/Task.h"

namespace app {

class FileLoaderWithEvents;

class StartupSpine {
public:
    StartupSpine();
    ~StartupSpine();

    // True when the catalog was copied and both databases are open. Failures are logged.
    engine::Task<bool> Run();

private:
    std::shared_ptr<FileLoaderWithEvents> _fileLoader;
    int _lastReportedPercent = -1;
};

}  // namespace app

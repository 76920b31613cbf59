#include "app/SearchIndexStartup.h"

#include <exception>
#include <memory>

#include <fmt/format.h>

#include "base/TaskExtensions.h"
#include "engine/base/Log.h"
#include "loaders/FileLoader.h"
#include "store/SearchIndexDataBase.h"
#include "store/SearchIndexSchema.h"

namespace app {

engine::Task<StartLoadingFailure> LoadSearchIndex() {
    SearchIndexDataBase::Instance().Close();  // a load again replaces the index
    auto loader = std::make_shared<FileLoader>(SearchIndexSchema::FileKey);
    loader->SetIsOverwriteFile(true);
    // The loader logs and reports what it must of its own failures, a full disk not among them.
    const LoadStatus status = co_await loader->Load({});
    if (status != LoadStatus::Success) {
        engine::Log::Warning(fmt::format("Search is unavailable: its index was not copied ({})", ToString(status)));
        co_return FailureOfCopy(status);
    }
    try {
        SearchIndexDataBase::Instance().Open(loader->PathToFile());
    } catch (...) {
        TaskExtensions::ReportFailure(std::current_exception());
        co_return StartLoadingFailure::Corrupt;
    }
    co_return StartLoadingFailure::None;
}

}  // namespace app

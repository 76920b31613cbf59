#include "app/SearchIndexStartup.h"

#include <exception>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/Log.h"
#include "engine/platform/Analytics.h"
#include "loaders/FileLoader.h"
#include "store/SearchIndexDataBase.h"
#include "store/SearchIndexSchema.h"

namespace app {
namespace {

engine::Task<> LoadSearchIndex() {
    auto loader = std::make_shared<FileLoader>(SearchIndexSchema::FileKey);
    loader->SetIsOverwriteFile(true);
    // The loader logs and reports its own failures.
    if (co_await loader->Load({}) != LoadStatus::Success) co_return;
    try {
        SearchIndexDataBase::Instance().Open(loader->PathToFile());
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
}

}  // namespace

void StartSearchIndexLoading() { engine::FireAndForget(LoadSearchIndex()); }

}  // namespace app

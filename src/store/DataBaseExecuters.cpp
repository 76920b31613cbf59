#include "store/DataBaseExecuters.h"

#include <utility>

#include "store/commands/CreateFavoriteAddonsCommand.h"
#include "store/commands/CreateRatingCommand.h"

namespace app {

DataBaseExecuters& DataBaseExecuters::Instance() {
    static DataBaseExecuters instance;
    return instance;
}

engine::Task<> DataBaseExecuters::OpenObjectsListDB(std::string path) {
    // The frame keeps its own reference: Close() during the open must not free the executer
    // under the pending continuation.
    auto executer = std::make_shared<DataBaseCommandExecuter>(std::move(path));
    _objectsListCommandExecuter = executer;
    co_await executer->OpenConnection(engine::CancellationToken::None());
}

engine::Task<> DataBaseExecuters::OpenSavedDataDB(std::string path) {
    auto executer = std::make_shared<DataBaseCommandExecuter>(std::move(path));
    _savedDataCommandExecuter = executer;
    co_await executer->OpenConnection(engine::CancellationToken::None());
    co_await executer->ExecuteNonQuery(CreateFavoriteAddonsCommand());
    co_await executer->ExecuteNonQuery(CreateRatingCommand());
}

void DataBaseExecuters::Close() {
    if (auto executer = std::exchange(_objectsListCommandExecuter, nullptr)) executer->Dispose();
    if (auto executer = std::exchange(_savedDataCommandExecuter, nullptr)) executer->Dispose();
}

}  // namespace app

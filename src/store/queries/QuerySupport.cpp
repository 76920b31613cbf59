/*
 * Gives the query objects their executer and their check for a missing row. The executer is looked
 * up again on each call, and the shared pointer keeps it alive while the caller's coroutine is
 * suspended.
 */
#include "store/queries/QuerySupport.h"

#include "engine/core/Exceptions.h"
#include "store/DataBaseExecuters.h"

namespace app {

std::shared_ptr<DataBaseCommandExecuter> QuerySupport::Catalog() {
    std::shared_ptr<DataBaseCommandExecuter> executer = DataBaseExecuters::Instance().ObjectsListCommandExecuter();
    if (!executer) throw engine::InvalidOperationException("The catalog database has not been opened");
    return executer;
}

std::shared_ptr<DataBaseCommandExecuter> QuerySupport::SavedData() {
    std::shared_ptr<DataBaseCommandExecuter> executer = DataBaseExecuters::Instance().SavedDataCommandExecuter();
    if (!executer) throw engine::InvalidOperationException("The saved-data database has not been opened");
    return executer;
}

void QuerySupport::ReadFirstRow(DataReader& reader) {
    // Read both tests and moves: callers can take columns at once, and another Read would leave
    // the first row.
    if (!reader.Read()) throw engine::KeyNotFoundException(NoDataMessage);
}

}  // namespace app

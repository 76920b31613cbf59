#include "store/StatementBudget.h"

#include <sqlite3.h>

#include <string>

#include "store/SqliteException.h"

namespace app {
namespace {

// The library calls the handler once every so many steps; the budget is spent in these units.
constexpr int StepsPerCall = 1000;

}  // namespace

int StatementBudget::CountSteps(void* budget) {
    auto& self = *static_cast<StatementBudget*>(budget);
    self._left -= StepsPerCall;
    return self._left <= 0 ? 1 : 0;
}

int StatementBudget::Step(sqlite3_stmt* statement) {
    if (IsSpent()) return SQLITE_INTERRUPT;
    // The handler belongs to the connection; the caller holds its mutex, so no other statement
    // steps under this budget, and the handler goes before anyone else steps.
    sqlite3* connection = sqlite3_db_handle(statement);
    sqlite3_progress_handler(connection, StepsPerCall, &StatementBudget::CountSteps, this);
    const int result = sqlite3_step(statement);
    sqlite3_progress_handler(connection, 0, nullptr, nullptr);
    return result;
}

SqliteException StatementBudget::FailureOf(sqlite3_stmt* statement, int resultCode) const {
    if ((resultCode & 0xff) == SQLITE_INTERRUPT && IsSpent()) {
        const char* text = sqlite3_sql(statement);
        return SqliteException(SQLITE_INTERRUPT, "The statement was stopped after " + std::to_string(Steps) +
                                                     " steps, the most one may take: " + (text ? text : ""));
    }
    return SqliteException::FromConnection(sqlite3_db_handle(statement), resultCode);
}

}  // namespace app

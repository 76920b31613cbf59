#pragma once
// StatementBudget: the most work one statement on the app's databases may do. SQLite runs a
// statement as a program of virtual-machine steps; a catalog or saved data made by someone else
// can hold a view or a trigger whose program never ends (a recursive query without an exit), and
// the app steps its statements on the main thread. So every statement is stepped under a budget
// of steps, counted over all its rows, and stopped with a failure when the budget runs out: the
// window stays alive and the caller's usual failure path shows.
//
// The budget is a count of steps rather than a time, so that a statement stops at the same place
// on every machine and under any load. The heaviest statement of the app on a catalog of 100,000
// add-ons (the last page of the whole list) takes about 200,000 steps, growing with the catalog;
// the budget is a hundred times that, about a fifth of a second of a desktop's time.
//
// Threads: stepping takes the connection's mutex for the step; the budget belongs to one statement
// and is used by one thread at a time, as its statement is.

#include <cstdint>

struct sqlite3_stmt;

namespace app {

class SqliteException;

class StatementBudget {
public:
    // Virtual-machine steps one statement may take, over all its rows.
    static constexpr int64_t Steps = 20'000'000;

    // sqlite3_step under what is left of the budget. Returns the library's result code;
    // SQLITE_INTERRUPT once the budget has run out. Call with the connection's mutex held.
    int Step(sqlite3_stmt* statement);

    // Whether a step stopped because the budget ran out.
    bool IsSpent() const { return _left <= 0; }

    // The failure of a step of `statement` that returned `resultCode`: the library's own error,
    // or, when the budget ran out, an SQLITE_INTERRUPT failure that says so and names the
    // statement. Call with the connection's mutex held, right after the step.
    SqliteException FailureOf(sqlite3_stmt* statement, int resultCode) const;

private:
    static int CountSteps(void* budget);

    int64_t _left = Steps;
};

}  // namespace app

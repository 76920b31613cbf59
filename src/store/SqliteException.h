#pragma once
// SqliteException: every failure reported by the SQLite library -- a connection that cannot be
// opened, bad SQL, a missing table, a constraint violation, a busy or corrupt file. Callers that
// care tell failures apart by ResultCode() (SQLITE_CONSTRAINT, SQLITE_ERROR, ...) and, when they
// need the detail, by ExtendedResultCode() (SQLITE_CONSTRAINT_UNIQUE, SQLITE_CONSTRAINT_CHECK).

#include <stdexcept>
#include <string>

struct sqlite3;

namespace app {

class SqliteException : public std::runtime_error {
public:
    // `extendedResultCode` is an extended code or a primary one; the primary code is its low byte.
    // The message reads "SQLite error 19 (extended 2067): " followed by `detail`.
    SqliteException(int extendedResultCode, const std::string& detail);

    // The failure `resultCode` just returned by a call on `connection`, with the connection's own
    // error text (sqlite3_errmsg). Call it while the failing thread still holds the connection's
    // mutex, so that no other thread's call replaces the text first. A null connection gives the
    // library's generic text for the code.
    static SqliteException FromConnection(sqlite3* connection, int resultCode);

    int ResultCode() const { return _extendedResultCode & 0xff; }   // SQLITE_CONSTRAINT, ...
    int ExtendedResultCode() const { return _extendedResultCode; }  // SQLITE_CONSTRAINT_CHECK, ...
    // The disk (or the database's page limit) had no room for the change: SQLITE_FULL. The
    // library reports a write that fails with ENOSPC this way.
    bool IsDiskFull() const { return ResultCode() == 13; }
    // The file could not be opened or written for want of permission: SQLITE_CANTOPEN,
    // SQLITE_READONLY or SQLITE_PERM.
    bool IsNoAccess() const { return ResultCode() == 14 || ResultCode() == 8 || ResultCode() == 3; }

private:
    int _extendedResultCode;
};

}  // namespace app

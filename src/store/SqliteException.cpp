#include "store/SqliteException.h"

#include <sqlite3.h>

namespace app {
namespace {

std::string Describe(int extendedResultCode, const std::string& detail) {
    return "SQLite error " + std::to_string(extendedResultCode & 0xff) + " (extended " +
           std::to_string(extendedResultCode) + "): " + detail;
}

}  // namespace

SqliteException::SqliteException(int extendedResultCode, const std::string& detail)
    : std::runtime_error(Describe(extendedResultCode, detail)), _extendedResultCode(extendedResultCode) {}

SqliteException SqliteException::FromConnection(sqlite3* connection, int resultCode) {
    if (connection == nullptr) return SqliteException(resultCode, sqlite3_errstr(resultCode));
    // The code a call returns loses its extended part when extended codes are off; the
    // connection always remembers the extended one of its latest failure.
    int extended = sqlite3_extended_errcode(connection);
    if ((extended & 0xff) != (resultCode & 0xff)) extended = resultCode;
    return SqliteException(extended, sqlite3_errmsg(connection));
}

}  // namespace app

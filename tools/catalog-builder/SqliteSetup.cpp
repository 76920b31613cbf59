/*
 * Reduces SQLite's result code for a process-wide setting to a bool.
 */
#include "SqliteSetup.h"

#include <sqlite3.h>

namespace catalog {

bool SetUpSqliteForBuilding() { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }

}  // namespace catalog

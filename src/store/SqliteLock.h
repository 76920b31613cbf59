#pragma once
// Holds a connection's own mutex for a scope. In serialized mode every library call takes this
// recursive mutex anyway; holding it across a call and the error text that follows it keeps a
// statement advanced on another thread from replacing that text in between.

#include <sqlite3.h>

namespace app {

class SqliteLock {
public:
    explicit SqliteLock(sqlite3* connection) : _mutex(sqlite3_db_mutex(connection)) { sqlite3_mutex_enter(_mutex); }
    ~SqliteLock() { sqlite3_mutex_leave(_mutex); }
    SqliteLock(const SqliteLock&) = delete;
    SqliteLock& operator=(const SqliteLock&) = delete;

private:
    sqlite3_mutex* _mutex;  // null outside serialized mode; enter and leave then do nothing
};

}  // namespace app

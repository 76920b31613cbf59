#pragma once
// ScopedReadHook: a SQL function read_hook(x) on every connection opened while the hook lives. It
// runs the test's callback and returns 1, so a view that filters its rows through it lets a test
// act at the moment rows are read -- cancelling a token between a query and what follows it, for
// example, which nothing else can do on the main thread.

#include <sqlite3.h>

#include <functional>
#include <utility>

namespace test {

class ScopedReadHook {
public:
    explicit ScopedReadHook(std::function<void()> callback) {
        Callback() = std::move(callback);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Register));
    }
    ~ScopedReadHook() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Register));
        Callback() = nullptr;
    }
    ScopedReadHook(const ScopedReadHook&) = delete;
    ScopedReadHook& operator=(const ScopedReadHook&) = delete;

private:
    static std::function<void()>& Callback() {
        static std::function<void()> callback;
        return callback;
    }
    static void Call(sqlite3_context* context, int, sqlite3_value**) {
        if (Callback()) Callback()();
        sqlite3_result_int(context, 1);
    }
    static int Register(sqlite3* connection, char**, const sqlite3_api_routines*) {
        return sqlite3_create_function_v2(connection, "read_hook", 1, SQLITE_UTF8, nullptr, &Call, nullptr, nullptr,
                                          nullptr);
    }
};

}  // namespace test

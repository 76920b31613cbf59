#pragma once
// DataReader: the rows of one statement, read forward one at a time. The reader owns its
// prepared statement and finalizes it in Dispose() (or its destructor), so it stays readable
// after the call that produced it has returned, for as long as the caller keeps it.
//
// States and the calls that move between them:
//
//   BeforeFirst --Read() true--> OnRow --Read() true--> OnRow
//   BeforeFirst/OnRow --Read() false, or Read() threw--> Finished
//   any --Dispose()--> Closed
//
// Column values can be read only OnRow. Columns are addressed by position, from 0.
//
// Threads: the reader may be used on any thread, by one thread at a time. It may be advanced on
// a worker thread while the main thread runs other statements on the same connection; the
// library's serialized mode orders them.
//
// The statement is stepped under a StatementBudget, spent over all its rows: a statement that
// runs on past it fails (SQLITE_INTERRUPT) instead of holding its thread for ever.

#include <cstdint>
#include <string>

#include "store/CommandBehavior.h"
#include "store/DbValue.h"
#include "store/StatementBudget.h"

struct sqlite3_stmt;

namespace app {

class DataReader {
public:
    // A reader without a statement: no columns, no rows.
    DataReader() = default;
    DataReader(DataReader&& other) noexcept;
    DataReader& operator=(DataReader&& other) noexcept;
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;
    ~DataReader() { Dispose(); }

    // Advances to the next row. Returns false at the end (and on every later call). A failure of
    // the statement (its budget running out included) throws SqliteException and ends the reader.
    // Throws InvalidOperationException once the reader is closed.
    bool Read();

    // The statement's column count; 0 for a statement that returns no rows.
    int FieldCount() const;

    // Whether column `ordinal` of the current row holds NULL.
    bool IsDBNull(int ordinal) const;

    // Column values of the current row. NULL read as an integer or a text throws
    // InvalidCastException (test IsDBNull first where NULL is allowed); so does an integer
    // outside the 32-bit range read with GetInt32. A text in an integer column is converted by
    // the library's rules. A position outside 0..FieldCount()-1 throws ArgumentException; no
    // current row throws InvalidOperationException.
    int32_t GetInt32(int ordinal) const;
    int64_t GetInt64(int ordinal) const;
    std::string GetString(int ordinal) const;
    // The value as stored, NULL included.
    DbValue GetValue(int ordinal) const;

    bool IsClosed() const { return _state == State::Closed; }

    // Finalizes the statement. Safe to call more than once, and after the executer that produced
    // the reader was disposed.
    void Dispose();

private:
    friend class DataBaseCommandExecuter;
    enum class State { BeforeFirst, OnRow, Finished, Closed };

    // Takes ownership of `statement` (null: an empty reader). `finished` marks a statement that
    // was already stepped to its end.
    DataReader(sqlite3_stmt* statement, CommandBehavior behavior, bool finished);

    // Throws unless a row is current and `ordinal` names one of its columns.
    void RequireColumn(int ordinal) const;
    // Throws InvalidCastException when the column holds NULL.
    void RequireNotNull(int ordinal, const char* asType) const;

    sqlite3_stmt* _statement = nullptr;
    CommandBehavior _behavior = CommandBehavior::Default;
    State _state = State::Finished;
    StatementBudget _budget;
};

}  // namespace app

/*
 * Steps one prepared SQLite statement and turns the current row's columns into C++ values. The
 * state decides what each call may do: Read() moves it, the column getters insist on a current row
 * through RequireColumn, and Dispose() or being moved from leaves it Closed without a statement.
 * The getters build on one another, so GetInt32 narrows what GetInt64 returns and GetValue leaves
 * text to GetString. Type checks come before any conversion, because SQLite itself turns NULL into
 * 0 or a null pointer without an error.
 */
#include "store/DataReader.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

#include "engine/core/Exceptions.h"
#include "store/SqliteException.h"
#include "store/SqliteLock.h"

namespace app {

// A null statement starts out Finished whatever `finished` says, so Read() returns false before it
// could hand a null pointer to the library.
DataReader::DataReader(sqlite3_stmt* statement, CommandBehavior behavior, bool finished)
    : _statement(statement),
      _behavior(behavior),
      _state(finished || !statement ? State::Finished : State::BeforeFirst) {}

// The source is left Closed with a null pointer, so its destructor finalizes nothing and the
// statement keeps a single owner.
DataReader::DataReader(DataReader&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)),
      _behavior(other._behavior),
      _state(std::exchange(other._state, State::Closed)),
      _budget(other._budget) {}

DataReader& DataReader::operator=(DataReader&& other) noexcept {
    if (this != &other) {
        // The statement held so far is finalized before its pointer is overwritten, or it would
        // leak. The self-assignment test above keeps this from destroying the very statement being
        // assigned.
        Dispose();
        _statement = std::exchange(other._statement, nullptr);
        _behavior = other._behavior;
        _state = std::exchange(other._state, State::Closed);
        _budget = other._budget;
    }
    return *this;
}

void DataReader::Dispose() {
    // The member is nulled as the pointer is handed over, so a second call finds nothing to
    // finalize.
    if (_statement) sqlite3_finalize(std::exchange(_statement, nullptr));
    _state = State::Closed;
}

bool DataReader::Read() {
    switch (_state) {
        case State::Closed:
            throw engine::InvalidOperationException("Read() on a closed data reader");
        case State::Finished:
            return false;
        case State::OnRow:
            // The second Read() of a SingleRow reader ends it without stepping, so at most one row
            // is delivered even when the statement has more. The statement itself has not run to
            // its end then and is let go in Dispose().
            if (HasFlag(_behavior, CommandBehavior::SingleRow)) {
                _state = State::Finished;
                return false;
            }
            break;
        case State::BeforeFirst:
            break;
    }
    sqlite3* connection = sqlite3_db_handle(_statement);
    // Held until the function returns, so that it spans both the step and the building of the
    // failure below: a connection keeps just its latest error, which another thread's statement
    // could replace in between.
    SqliteLock lock(connection);
    int result = _budget.Step(_statement);
    if (result == SQLITE_ROW) {
        _state = State::OnRow;
        return true;
    }
    // Set before the result is examined, so a failed statement ends the reader too. Stepping again
    // after the end would make SQLite restart the statement from its first row.
    _state = State::Finished;
    if (result == SQLITE_DONE) return false;
    throw _budget.FailureOf(_statement, result);
}

int DataReader::FieldCount() const {
    if (_state == State::Closed) throw engine::InvalidOperationException("FieldCount on a closed data reader");
    // The count belongs to the prepared statement, not to a row, so it can be asked before the
    // first Read() and after the last.
    return _statement ? sqlite3_column_count(_statement) : 0;
}

void DataReader::RequireColumn(int ordinal) const {
    if (_state != State::OnRow)
        throw engine::InvalidOperationException(_state == State::Closed ? "The data reader is closed"
                                                                        : "The data reader has no current row");
    // The range is checked here because SQLite leaves the result for a bad column index undefined.
    // With 3 columns, 0 to 2 pass while -1 and 3 throw.
    int count = sqlite3_column_count(_statement);
    if (ordinal < 0 || ordinal >= count)
        throw engine::ArgumentException("Column " + std::to_string(ordinal) + " is outside the " +
                                        std::to_string(count) + " columns of the result");
}

void DataReader::RequireNotNull(int ordinal, const char* asType) const {
    if (sqlite3_column_type(_statement, ordinal) == SQLITE_NULL)
        throw engine::InvalidCastException("Column " + std::to_string(ordinal) + " holds NULL and cannot be read as " +
                                           asType);
}

bool DataReader::IsDBNull(int ordinal) const {
    RequireColumn(ordinal);
    return sqlite3_column_type(_statement, ordinal) == SQLITE_NULL;
}

int32_t DataReader::GetInt32(int ordinal) const {
    int64_t value = GetInt64(ordinal);
    // Compared while still 64 bits wide, since the cast below would silently change the number:
    // 2147483647 passes, 2147483648 throws.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw engine::InvalidCastException("Column " + std::to_string(ordinal) + " holds " + std::to_string(value) +
                                           ", outside the range of a 32-bit integer");
    return static_cast<int32_t>(value);
}

int64_t DataReader::GetInt64(int ordinal) const {
    RequireColumn(ordinal);
    RequireNotNull(ordinal, "an integer");
    return sqlite3_column_int64(_statement, ordinal);
}

std::string DataReader::GetString(int ordinal) const {
    RequireColumn(ordinal);
    RequireNotNull(ordinal, "a text");
    // Text first, then its length: the length call must follow the conversion it measures.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, ordinal));
    // NULL was ruled out above, so a null pointer here means that the conversion ran out of
    // memory.
    if (!text) throw SqliteException(SQLITE_NOMEM, "out of memory while converting column " + std::to_string(ordinal));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, ordinal)));
}

DbValue DataReader::GetValue(int ordinal) const {
    RequireColumn(ordinal);
    switch (sqlite3_column_type(_statement, ordinal)) {
        case SQLITE_NULL:
            return DbNull{};
        case SQLITE_INTEGER:
            return sqlite3_column_int64(_statement, ordinal);
        case SQLITE_FLOAT:
            return sqlite3_column_double(_statement, ordinal);
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, ordinal));
            if (!bytes) return std::string();  // a zero-length blob has no buffer
            return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(_statement, ordinal)));
        }
        // SQLITE_TEXT is the one storage class left.
        default:
            return GetString(ordinal);
    }
}

}  // namespace app

#pragma once
// DbValue: one column value as the library stores it. BLOB values arrive as std::string holding
// the bytes; neither database of the app stores any.

#include <cstdint>
#include <string>
#include <variant>

namespace app {

// The NULL of a column, distinct from "no row at all".
struct DbNull {
    friend bool operator==(DbNull, DbNull) = default;
};

using DbValue = std::variant<DbNull, int64_t, double, std::string>;

}  // namespace app

#pragma once
// Writing values into SQL texts. The commands and queries of both databases (store/commands,
// store/queries) bind nothing: every value of their statements passes through one of these. The
// search index's statements (SearchIndexDataBase) bind their parameters instead, since a typed
// search expression is the one text that comes straight from the user.

#include <optional>
#include <string>
#include <string_view>

namespace app {

struct SqlText {
    // A string literal: a single quote, the text with every single quote doubled, a single quote.
    static std::string Literal(std::string_view text);  // it's -> 'it''s'
    // As above, or NULL for an absent text.
    static std::string LiteralOrNull(const std::optional<std::string>& text);
    // The decimal form of `value` as a string literal, or NULL.  12 -> '12'
    static std::string IntegerLiteral(std::optional<int> value);
    // The decimal form of `value`, or NULL.  12 -> 12
    static std::string IntegerOrNull(std::optional<int> value);
    // "WHERE " + column + " = " + the decimal form of `value`.
    static std::string WhereEquals(std::string_view column, int value);
};

}  // namespace app

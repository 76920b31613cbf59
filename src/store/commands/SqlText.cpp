/*
 * Turns values into SQL fragments by plain string building; absent optionals become the bare word
 * NULL.
 */
#include "store/commands/SqlText.h"

namespace app {

std::string SqlText::Literal(std::string_view text) {
    std::string literal;
    // Counts the two outer quotes; doubled inner quotes can still force a regrowth.
    literal.reserve(text.size() + 2);
    literal += '\'';
    for (char character : text) {
        // An undoubled quote would end the literal early.
        if (character == '\'') literal += '\'';
        literal += character;
    }
    literal += '\'';
    return literal;
}

std::string SqlText::LiteralOrNull(const std::optional<std::string>& text) { return text ? Literal(*text) : "NULL"; }

std::string SqlText::IntegerLiteral(std::optional<int> value) {
    if (!value) return "NULL";
    // Appended piece by piece: "'" + std::to_string(...) trips a false -Wrestrict in GCC 12 at -O3.
    std::string literal = "'";
    literal += std::to_string(*value);
    literal += '\'';
    return literal;
}

std::string SqlText::IntegerOrNull(std::optional<int> value) { return value ? std::to_string(*value) : "NULL"; }

// The column goes in unquoted and unescaped, so pass a known name, not outside text.
std::string SqlText::WhereEquals(std::string_view column, int value) {
    std::string text = "WHERE ";
    text += column;
    text += " = ";
    text += std::to_string(value);
    return text;
}

}  // namespace app

#pragma once
// UTF-8 helpers of the builder: checking text and names, measuring text, and showing any bytes
// safely in a message.

#include <cstddef>
#include <string>
#include <string_view>

namespace catalog {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The number of code points of valid UTF-8 `text` (continuation bytes are not counted).
std::size_t CodePointCount(std::string_view text);

// `text` as it can be printed on a terminal: valid UTF-8 is kept, every byte that is not part of
// a valid sequence, every control character (tab and line end included, C1 controls too) and
// every bidirectional override or isolate is written as \xNN per byte; everything else, a
// backslash included, stays as it is.
std::string DisplayText(std::string_view text);

// The first `count` code points of valid UTF-8 `text`, with "…" when it was longer.
std::string Excerpt(std::string_view text, std::size_t count);

}  // namespace catalog

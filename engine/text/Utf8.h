#pragma once
// Small UTF-8 helpers for text layout: code point boundaries and decoding. Invalid bytes count
// as one code point each, so a broken string still advances.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::utf8 {

// Length in bytes of the sequence that starts with `lead` (1 for invalid lead bytes).
constexpr size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// The byte offset after the code point starting at `offset` (clamped to the string).
constexpr size_t Next(std::string_view text, size_t offset) {
    if (offset >= text.size()) return text.size();
    size_t n = SequenceLength(static_cast<unsigned char>(text[offset]));
    return offset + n > text.size() ? text.size() : offset + n;
}

constexpr size_t CountCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i = Next(text, i)) ++count;
    return count;
}

// The code point starting at `offset`; an invalid or cut-short sequence decodes as U+FFFD.
constexpr char32_t Decode(std::string_view text, size_t offset) {
    if (offset >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[offset]);
    const size_t n = SequenceLength(lead);
    if (n == 1) return lead < 0x80 ? lead : 0xFFFD;
    if (offset + n > text.size()) return 0xFFFD;
    char32_t cp = lead & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[offset + i]);
        if ((c & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

// The byte offsets of every code point boundary after the first code point, ending at size().
template <typename Out>
void Boundaries(std::string_view text, Out& out) {
    for (size_t i = Next(text, 0); i <= text.size(); i = Next(text, i)) {
        out.push_back(i);
        if (i == text.size()) break;
    }
}

}  // namespace engine::utf8

/*
 * Examines UTF-8 byte by byte. IsValidUtf8 and DisplayText both step through text with
 * SequenceLength, so they agree on what is malformed. CodePointCount and Excerpt only tell
 * continuation bytes from others and rely on their input being valid.
 */
#include "Utf8.h"

namespace catalog {
namespace {

// The length of the valid sequence at the start of `text`, or 0 when it does not start with one.
std::size_t SequenceLength(std::string_view text) {
    // Reads the first byte unconditionally, so callers must not pass empty text.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t value = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        // minimum is the smallest value that needs this many bytes: C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        length = 2, minimum = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of a truncated sequence.
    if (length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

// C1 controls and the bidirectional overrides and isolates, which can make a printed name read
// as another one.
bool IsInvisibleControl(std::string_view sequence) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    // The sequence is already validated, so the second byte is at least 0x80 and only the upper
    // bound needs testing.
    if (sequence.size() == 2) return at(0) == 0xC2 && at(1) <= 0x9F;
    if (sequence.size() == 3 && at(0) == 0xE2)
        return (at(1) == 0x80 && at(2) >= 0xAA && at(2) <= 0xAE) || (at(1) == 0x81 && at(2) >= 0xA6 && at(2) <= 0xA9);
    return false;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        std::size_t length = SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string DisplayText(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        std::size_t length = SequenceLength(text);
        const auto byte = static_cast<unsigned char>(text[0]);
        // The zero length is tested first, so IsInvisibleControl sees only valid sequences.
        if (length == 0 || byte < 0x20 || byte == 0x7F || IsInvisibleControl(text.substr(0, length))) {
            // Every byte of the sequence, so that what is shown names the bytes on disk.
            for (std::size_t k = 0; k < (length == 0 ? 1 : length); ++k) {
                const auto escaped = static_cast<unsigned char>(text[k]);
                shown += "\\x";
                shown += Hex[escaped >> 4];
                shown += Hex[escaped & 0xF];
            }
            // After a malformed byte, decoding resumes at the very next one, so a valid character
            // behind it is kept.
            text.remove_prefix(length == 0 ? 1 : length);
            continue;
        }
        shown.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return shown;
}

std::string Excerpt(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
        // Stops at the lead byte of the first code point too many: "añb" with count 2 stops at
        // byte 3 and gives "añ…". Text of exactly count code points runs to its end and gets no
        // ellipsis.
        if (seen++ == count) break;
    }
    if (end >= text.size()) return std::string(text);
    return std::string(text.substr(0, end)) + "…";
}

}  // namespace catalog

#pragma once
// Text helpers shared by the request facilities: the system's text of an errno value, the
// "%XX" escapes of a location, and the file-scheme form of a location.

#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"

namespace engine {

inline std::string SystemErrorText(int error) {
    char buffer[256];
    return ::strerror_r(error, buffer, sizeof buffer);  // the GNU variant: returns the text
}

// Decodes "%XX" escapes; a '%' not followed by two hex digits stays as it is.
inline std::string DecodePercentEscapes(std::string_view text) {
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hex(text[i + 1]) : -1;
        const int low = high >= 0 ? hex(text[i + 2]) : -1;
        if (low >= 0) {
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

// Reads the file-scheme forms of a location: "file:///abs/path", "file://localhost/abs/path" and
// the same behind "jar:" (which is taken off `location` in any case). Returns false for any other
// form. For a file location it sets `path` (escapes decoded) or, for another host, `error`; an
// escaped NUL character throws ArgumentException.
inline bool ReadFileLocation(std::string_view& location, std::string& path, std::string& error) {
    if (location.starts_with("jar:file://")) location.remove_prefix(4);
    if (!location.starts_with("file://")) return false;
    std::string_view rest = location.substr(7);
    const size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") {
        error = "Cannot resolve destination host: " + std::string(host);
        return true;
    }
    path = slash == std::string_view::npos ? "/" : DecodePercentEscapes(rest.substr(slash));
    if (path.find('\0') != std::string::npos)
        throw ArgumentException("The request location contains an escaped NUL character");
    return true;
}

}  // namespace engine

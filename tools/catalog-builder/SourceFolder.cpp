/*
 * Lists source folders in natural order and decides which entries may be read. ListFolder passes
 * over hidden and desktop files, then tests each name for UTF-8, its link target with LeadsOutOf
 * and its type, and finally sorts with NaturalLess. An entry that fails a test is reported and
 * kept in the list marked as refused, while a failure of the listing itself empties the result.
 * KeySegmentProblem stands apart: callers apply it to the names that become part of a key.
 */
#include "SourceFolder.h"

#include <algorithm>
#include <system_error>

#include "Utf8.h"

namespace catalog {
namespace fs = std::filesystem;
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares two digit runs by value without converting them, so any length works.
int CompareNumbers(std::string_view left, std::string_view right) {
    while (left.size() > 1 && left.front() == '0') left.remove_prefix(1);
    while (right.size() > 1 && right.front() == '0') right.remove_prefix(1);
    // With leading zeros gone, the longer run is the larger number: "10" beats "9" by length
    // alone, and "007" against "7" comes out equal.
    if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
}

int NaturalCompare(std::string_view left, std::string_view right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (IsDigit(left[i]) && IsDigit(right[j])) {
            std::size_t endLeft = i;
            std::size_t endRight = j;
            while (endLeft < left.size() && IsDigit(left[endLeft])) ++endLeft;
            while (endRight < right.size() && IsDigit(right[endRight])) ++endRight;
            int order = CompareNumbers(left.substr(i, endLeft - i), right.substr(j, endRight - j));
            if (order != 0) return order;
            i = endLeft;
            j = endRight;
            continue;
        }
        // The bytes compare as unsigned, so UTF-8 bytes from 0x80 up sort after ASCII even where
        // char is signed.
        if (left[i] != right[j])
            return static_cast<unsigned char>(left[i]) < static_cast<unsigned char>(right[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < left.size()) return 1;
    if (j < right.size()) return -1;
    return 0;
}

}  // namespace

bool NaturalLess(std::string_view left, std::string_view right) {
    int order = NaturalCompare(left, right);
    // "01" and "1" are equal by number, so the byte order decides and puts "01" first.
    return order != 0 ? order < 0 : left < right;
}

std::vector<FolderEntry> ListFolder(const fs::path& folder, const fs::path& root, Diagnostics& diagnostics) {
    std::vector<FolderEntry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.starts_with('.') || name == "Thumbs.db" || name == "desktop.ini") continue;
        // The lambda holds `name` by reference, so it may only be called before `name` is moved
        // into the entry below.
        auto refuse = [&](std::string message) {
            diagnostics.Error(it->path(), std::move(message));
            entries.push_back(FolderEntry{name, it->path(), false, true});
        };
        if (!IsValidUtf8(name)) {
            refuse("this name is not valid UTF-8 text; rename it");
            continue;
        }
        fs::path target;
        if (LeadsOutOf(it->path(), root, target)) {
            refuse("is a symbolic link that leads out of the source (to " + target.string() +
                   "); only files inside the source are read");
            continue;
        }
        // status() follows links, which is why the link test comes first. A status that cannot be
        // determined is refused too, unless it is not_found.
        std::error_code typeError;
        const fs::file_status status = it->status(typeError);
        const bool isFolder = fs::is_directory(status);
        if (!isFolder && !fs::is_regular_file(status) && status.type() != fs::file_type::not_found) {
            refuse("is neither a regular file nor a folder; only those are read");
            continue;
        }
        entries.push_back(FolderEntry{std::move(name), it->path(), isFolder, false});
    }
    // An error while stepping also ends the loop, and the part already listed is dropped.
    if (error) {
        diagnostics.Error(folder, "cannot be listed: " + error.message());
        return {};
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return NaturalLess(a.Name, b.Name); });
    return entries;
}

bool LeadsOutOf(const fs::path& entry, const fs::path& root, fs::path& target) {
    std::error_code error;
    if (!fs::is_symlink(entry, error)) return false;
    const fs::path inside = fs::weakly_canonical(root, error);
    // A path that cannot be resolved counts as leading out, so doubt ends in a refusal.
    if (error) return true;
    target = fs::weakly_canonical(entry, error);
    if (error) return true;
    // Both paths are resolved by now. With the root /src, /src/a gives "a" and is inside, while
    // /etc/x gives "../etc/x" and is outside. An empty result means that no relative path exists.
    const fs::path relative = target.lexically_relative(inside);
    return relative.empty() || *relative.begin() == "..";
}

std::string KeySegmentProblem(std::string_view name) {
    if (name.empty()) return "an empty name";
    if (name == "." || name == "..") return "\"" + std::string(name) + "\" would leave its folder";
    for (char c : name) {
        // Unsigned, because a UTF-8 byte held in a signed char would be negative and pass for a
        // control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return "it holds a path separator \"" + std::string(1, c) + "\"";
        if (byte < 0x20 || byte == 0x7F) return "it holds a control character";
        if (std::string_view(":*?\"<>|#%").find(c) != std::string_view::npos)
            return "it holds \"" + std::string(1, c) + "\", which a key may not hold";
    }
    if (name.front() == ' ' || name.back() == ' ') return "it begins or ends with a space";
    if (name.back() == '.') return "it ends with a dot";
    return {};
}

}  // namespace catalog

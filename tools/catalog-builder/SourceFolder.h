#pragma once
// Listing the folders of source material in the order the catalog uses.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Diagnostics.h"

namespace catalog {

// Natural order: runs of digits compare by their number ("2" before "10"), everything else by
// its bytes; names equal that way fall back to plain byte order, so the order is total.
bool NaturalLess(std::string_view left, std::string_view right);

struct FolderEntry {
    std::string Name;  // the entry's file name (UTF-8 bytes as the file system holds them)
    std::filesystem::path Path;
    bool IsFolder = false;
    bool Refused = false;  // reported as an error already and not to be read (see ListFolder)
};

// The entries of `folder` in natural order of their names. Hidden entries (a name starting
// with ".") and the files desktops leave behind ("Thumbs.db", "desktop.ini") are skipped. A
// folder that cannot be listed is reported as an error and gives an empty list.
//
// Only what lies inside `root` (the source, as given) is read: an entry is reported as an error
// and refused when its name is not valid UTF-8, when it is a symbolic link that leads out of
// `root` (to a system file, say), or when it is neither a regular file nor a folder (a pipe
// would block the build, a device would never end). A link that stays inside `root` is read
// like its target; one that leads nowhere is listed as a file, which fails to be read. Refused
// entries stay in the list, marked, so that a caller does not report them missing as well.
std::vector<FolderEntry> ListFolder(const std::filesystem::path& folder, const std::filesystem::path& root,
                                    Diagnostics& diagnostics);

// True when `entry` is a symbolic link whose target lies outside `root`; `target` gets where it
// leads.
bool LeadsOutOf(const std::filesystem::path& entry, const std::filesystem::path& root, std::filesystem::path& target);

// Why `name` cannot be one path segment of a packaged-asset key, or empty when it can. Keys
// are relative paths read on every platform and, inside an app package, as URLs: a name may
// not be "." or "..", hold a path separator, a control character or any of : * ? " < > | # %,
// or begin or end with a space, nor end with a dot.
std::string KeySegmentProblem(std::string_view name);

}  // namespace catalog

#include "StagedFolder.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

namespace catalog {
namespace fs = std::filesystem;
namespace {

bool Exists(const fs::path& path) { return fs::exists(fs::symlink_status(path)); }

enum class Exchange { Done, Unsupported };

// Swaps the names of two existing entries in one step. Unsupported where the file system or
// the kernel has no exchange; throws on any other failure.
Exchange ExchangeNames(const fs::path& first, const fs::path& second) {
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) return Exchange::Done;
    const int error = errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP) return Exchange::Unsupported;
    throw fs::filesystem_error("cannot exchange the folders", first, second,
                               std::error_code(error, std::generic_category()));
}

}  // namespace

StagedFolder::StagedFolder(fs::path outRoot, std::string name)
    : _outRoot(std::move(outRoot)), _name(std::move(name)), _partial(_outRoot / ("." + _name + ".partial")) {
    if (!fs::exists(_outRoot)) _createdRoot = fs::create_directories(_outRoot);
    // A Commit() killed between its two renames left the old folder as .previous and none in
    // place: put it back before anything else, so that the app finds a catalog meanwhile.
    const fs::path previous = Previous();
    if (!Exists(Destination()) && Exists(previous)) fs::rename(previous, Destination());
    fs::remove_all(previous);
    // Left behind by a build that was killed.
    fs::remove_all(_partial);
    fs::create_directory(_partial);
}

StagedFolder::~StagedFolder() {
    if (_committed) return;
    std::error_code ignored;
    fs::remove_all(_partial, ignored);
    if (_createdRoot) fs::remove(_outRoot, ignored);  // only when it is empty again
}

void StagedFolder::Commit() {
    const fs::path destination = Destination();
    if (!Exists(destination)) {
        fs::rename(_partial, destination);
        _committed = true;
        return;
    }
    if (ExchangeNames(_partial, destination) == Exchange::Done) {
        _committed = true;
        // The old folder now has the partial name; a kill here leaves it for the next build
        // to remove.
        std::error_code ignored;
        fs::remove_all(_partial, ignored);
        return;
    }

    const fs::path previous = Previous();
    fs::remove_all(previous);
    fs::rename(destination, previous);
    try {
        fs::rename(_partial, destination);
    } catch (...) {
        std::error_code ignored;
        fs::rename(previous, destination, ignored);
        throw;
    }
    _committed = true;
    std::error_code ignored;
    fs::remove_all(previous, ignored);
}

}  // namespace catalog

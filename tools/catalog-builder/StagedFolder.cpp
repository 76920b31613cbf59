#include "StagedFolder.h"

#include <system_error>

namespace catalog {
namespace fs = std::filesystem;

StagedFolder::StagedFolder(fs::path outRoot, std::string name)
    : _outRoot(std::move(outRoot)), _name(std::move(name)), _partial(_outRoot / ("." + _name + ".partial")) {
    if (!fs::exists(_outRoot)) _createdRoot = fs::create_directories(_outRoot);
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
    const fs::path previous = _outRoot / ("." + _name + ".previous");
    fs::remove_all(previous);
    const bool replacing = fs::exists(fs::symlink_status(destination));
    if (replacing) fs::rename(destination, previous);
    try {
        fs::rename(_partial, destination);
    } catch (...) {
        std::error_code ignored;
        if (replacing) fs::rename(previous, destination, ignored);
        throw;
    }
    _committed = true;
    std::error_code ignored;
    fs::remove_all(previous, ignored);
}

}  // namespace catalog

#pragma once
// StagedFolder: one folder of the output, written in a hidden sibling and moved into place
// only when it is complete, so that a failed build leaves the previous output as it was.
//
//   StagedFolder staged(out, "v2");   // creates out/.v2.partial (and out, when missing)
//   ... write below staged.Path() ...
//   staged.Commit();                  // out/v2 is replaced by the new folder
//
// Without Commit() the destructor removes the partial folder, and `out` as well when the
// constructor created it.
//
// The app reads out/v2 and nothing else, so out/v2 exists at every instant once it has existed,
// even when the builder is killed at any point:
//   - Commit() swaps the two folders in one step (rename with RENAME_EXCHANGE): out/v2 is the
//     old folder before it and the new one after it; the old one, now at .v2.partial, is then
//     removed.
//   - Where the file system cannot exchange names, Commit() renames out/v2 to .v2.previous and
//     the new folder to out/v2. A kill between those two renames leaves no out/v2 until the
//     next StagedFolder for the same name, whose constructor first renames .v2.previous back.

#include <filesystem>
#include <string>

namespace catalog {

class StagedFolder {
public:
    // Restores what a killed Commit() left (above), then creates the partial folder. Throws
    // std::filesystem::filesystem_error when the folders cannot be made.
    StagedFolder(std::filesystem::path outRoot, std::string name);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const std::filesystem::path& Path() const { return _partial; }  // write here
    std::filesystem::path Destination() const { return _outRoot / _name; }
    std::filesystem::path Previous() const { return _outRoot / ("." + _name + ".previous"); }

    // Moves the folder into place. Throws std::filesystem::filesystem_error on failure, leaving
    // the destination as it was.
    void Commit();

private:
    std::filesystem::path _outRoot;
    std::string _name;
    std::filesystem::path _partial;
    bool _createdRoot = false;
    bool _committed = false;
};

}  // namespace catalog

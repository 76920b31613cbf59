#pragma once
// StagedFolder: one folder of the output, written in a hidden sibling and moved into place
// only when it is complete, so that a failed build leaves the previous output as it was.
//
//   StagedFolder staged(out, "v2");   // creates out/.v2.partial (and out, when missing)
//   ... write below staged.Path() ...
//   staged.Commit();                  // out/v2 is replaced by the new folder
//
// Without Commit() the destructor removes the partial folder, and `out` as well when the
// constructor created it. Commit() swaps through a second sibling (out/.v2.previous), so at
// every moment out/v2 is either the old or the new folder, never a mixture.

#include <filesystem>
#include <string>

namespace catalog {

class StagedFolder {
public:
    // Throws std::filesystem::filesystem_error when the folders cannot be made.
    StagedFolder(std::filesystem::path outRoot, std::string name);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const std::filesystem::path& Path() const { return _partial; }  // write here
    std::filesystem::path Destination() const { return _outRoot / _name; }

    // Moves the folder into place. Throws std::filesystem::filesystem_error on failure.
    void Commit();

private:
    std::filesystem::path _outRoot;
    std::string _name;
    std::filesystem::path _partial;
    bool _createdRoot = false;
    bool _committed = false;
};

}  // namespace catalog

#pragma once
// IFileLoader: a loader whose result is a local file.

#include <string>

#include "loaders/ILoader.h"

namespace app {

class IFileLoader : public ILoader {
public:
    // Whether Load replaces a copy that is already there. Takes effect from the next Load.
    virtual bool IsOverwriteFile() const = 0;
    virtual void SetIsOverwriteFile(bool overwrite) = 0;
    // Where the local copy is or will be (absolute).
    virtual std::string PathToFile() const = 0;
};

}  // namespace app

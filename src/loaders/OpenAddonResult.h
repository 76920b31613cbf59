#pragma once
// What became of handing an add-on's file to the target game (AddonOpener).

#include <cstdint>

namespace app {

enum class OpenAddonResult : int32_t {
    Success = 0,       // the file was handed on
    Deleted = 1,       // no file at the given path
    NotInstalled = 2,  // no application opens such files: the target game is not installed
    NotSuported = 3,   // this platform cannot hand files on
    Unknown = 4,       // any other failure (reported to the analytics client)
};

}  // namespace app

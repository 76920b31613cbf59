#pragma once
// The kinds of content the instruction pages explain how to install.

namespace app {

enum class InstructionType : int {
    Addon = 0,    // add-on packs
    World = 1,    // worlds
    Skins = 2,    // skins
    Shaders = 3,  // no instruction: the instruction pages reject it
};

}  // namespace app

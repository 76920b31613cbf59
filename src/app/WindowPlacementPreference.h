#pragma once
// The window's place and size, kept between runs in the file "window-placement" of the state
// folder (engine::Paths::StateFolder) as "X Y WIDTH HEIGHT MAXIMIZED" (window pixels, X and Y the
// frame's corner, MAXIMIZED 0 or 1). A value that does not read as five numbers with a positive
// size counts as none. Earlier versions kept it in the preferences under "window-placement": it is
// read from there while the file is missing, and leaves the preferences when it is next saved.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/WindowRenderer.h"

namespace app {

struct WindowPlacementPreference {
    static constexpr const char* Key = "window-placement";
    static constexpr const char* FileName = "window-placement";

    static std::optional<engine::WindowPlacement> Parse(const std::string& text);
    static std::string Format(const engine::WindowPlacement& placement);

    // "<state folder>/window-placement".
    static std::filesystem::path File();
    // The stored placement, if any.
    static std::optional<engine::WindowPlacement> Load();
    // Written whole or not at all (a temporary file renamed over the old one); a failure is logged.
    static void Save(const engine::WindowPlacement& placement);
};

}  // namespace app

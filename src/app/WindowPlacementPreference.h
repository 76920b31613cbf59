#pragma once
// The window's place and size, kept between runs under the preference key "window-placement"
// as "X Y WIDTH HEIGHT MAXIMIZED" (window pixels, MAXIMIZED 0 or 1). A value that does not read
// as five numbers with a positive size counts as none.

#include <optional>
#include <string>

#include "engine/render/WindowRenderer.h"

namespace app {

struct WindowPlacementPreference {
    static constexpr const char* Key = "window-placement";

    static std::optional<engine::WindowPlacement> Parse(const std::string& text);
    static std::string Format(const engine::WindowPlacement& placement);

    // The stored placement, if any.
    static std::optional<engine::WindowPlacement> Load();
    static void Save(const engine::WindowPlacement& placement);
};

}  // namespace app

/*
 * Converts a placement to one line of five numbers and back. Format writes the fields in the order
 * Parse reads them, so the two must change together, and Load treats unreadable text like an
 * absent key.
 */
#include "app/WindowPlacementPreference.h"

#include <fmt/format.h>

#include <sstream>

#include "engine/platform/Preferences.h"

namespace app {

std::optional<engine::WindowPlacement> WindowPlacementPreference::Parse(const std::string& text) {
    std::istringstream in(text);
    engine::WindowPlacement placement;
    int maximized = 0;
    if (!(in >> placement.X >> placement.Y >> placement.Width >> placement.Height >> maximized)) return std::nullopt;
    std::string rest;
    // Anything after the fifth number rejects the value, as in "10 20 800 600 1 x"; trailing
    // spaces are skipped and do no harm.
    if (in >> rest) return std::nullopt;
    // X and Y may be negative, but a zero size or a flag of 2 is refused.
    if (placement.Width <= 0 || placement.Height <= 0 || (maximized != 0 && maximized != 1)) return std::nullopt;
    placement.Maximized = maximized == 1;
    return placement;
}

std::string WindowPlacementPreference::Format(const engine::WindowPlacement& placement) {
    return fmt::format("{} {} {} {} {}", placement.X, placement.Y, placement.Width, placement.Height,
                       placement.Maximized ? 1 : 0);
}

std::optional<engine::WindowPlacement> WindowPlacementPreference::Load() {
    if (!engine::Preferences::HasKey(Key)) return std::nullopt;
    return Parse(engine::Preferences::GetString(Key));
}

void WindowPlacementPreference::Save(const engine::WindowPlacement& placement) {
    engine::Preferences::SetString(Key, Format(placement));
}

}  // namespace app

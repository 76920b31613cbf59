/*
 * Turns a window placement into one line of five numbers and back, and keeps that line on disk.
 * Load passes whichever stored text it finds through Parse, so a damaged value comes back as none.
 * Save writes Format's text and touches the preferences only once the file is in place.
 */
#include "app/WindowPlacementPreference.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

namespace app {
namespace fs = std::filesystem;

std::optional<engine::WindowPlacement> WindowPlacementPreference::Parse(const std::string& text) {
    std::istringstream in(text);
    engine::WindowPlacement placement;
    int maximized = 0;
    if (!(in >> placement.X >> placement.Y >> placement.Width >> placement.Height >> maximized)) return std::nullopt;
    std::string rest;
    // A sixth word rejects the text, as in "10 20 800 600 1 x"; the newline that Save appends is
    // skipped as white space.
    if (in >> rest) return std::nullopt;
    if (placement.Width <= 0 || placement.Height <= 0 || (maximized != 0 && maximized != 1)) return std::nullopt;
    placement.Maximized = maximized == 1;
    return placement;
}

std::string WindowPlacementPreference::Format(const engine::WindowPlacement& placement) {
    return fmt::format("{} {} {} {} {}", placement.X, placement.Y, placement.Width, placement.Height,
                       placement.Maximized ? 1 : 0);
}

fs::path WindowPlacementPreference::File() { return engine::Paths::StateFolder() / FileName; }

std::optional<engine::WindowPlacement> WindowPlacementPreference::Load() {
    std::ifstream in(File());
    // A file that opens settles the answer: if its text does not parse, the preferences are not
    // consulted.
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return Parse(text.str());
    }
    if (!engine::Preferences::HasKey(Key)) return std::nullopt;
    return Parse(engine::Preferences::GetString(Key));
}

void WindowPlacementPreference::Save(const engine::WindowPlacement& placement) {
    const fs::path file = File();
    const fs::path temporary = fs::path(file).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << Format(placement) << '\n';
        // Closing flushes the buffer, so a write that fails only then still shows in the stream's
        // state before the rename.
        out.close();
        if (!out) {
            engine::Log::Warning(fmt::format("The window's placement cannot be written to {}", temporary.string()));
            return;
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        engine::Log::Warning(
            fmt::format("The window's placement cannot be kept in {}: {}", file.string(), error.message()));
        // This call overwrites `error`, so the message has to be built before it.
        fs::remove(temporary, error);
        return;
    }
    if (engine::Preferences::HasKey(Key)) engine::Preferences::DeleteKey(Key);
}

}  // namespace app

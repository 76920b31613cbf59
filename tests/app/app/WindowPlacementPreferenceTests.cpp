#include "app/WindowPlacementPreference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/TempDir.h"

namespace {

using app::WindowPlacementPreference;

// The placement is state, not a setting: it is kept in the state folder, and one an earlier
// version kept in the preferences is read from there until the first save moves it over.
TEST(WindowPlacementPreference, AStoredPlacementComesBackAndAnythingElseCountsAsNone) {
    test::TempDir state;
    const std::filesystem::path previous = engine::Paths::SetDataFolder(state.Path());
    test::ScopedPreferenceStore preferences;
    EXPECT_FALSE(WindowPlacementPreference::Load()) << "nothing stored";
    preferences.Store().SetString("window-placement", "5 6 700 1100 0");
    auto earlier = WindowPlacementPreference::Load();
    ASSERT_TRUE(earlier) << "an earlier version's placement";
    EXPECT_EQ(earlier->Width, 700);
    WindowPlacementPreference::Save({-40, 25, 600, 1000, true});
    EXPECT_FALSE(preferences.Store().HasKey("window-placement"));
    std::ifstream file(state.Path() / "window-placement");
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "-40 25 600 1000 1");
    auto loaded = WindowPlacementPreference::Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->X, -40);
    EXPECT_EQ(loaded->Y, 25);
    EXPECT_EQ(loaded->Width, 600);
    EXPECT_EQ(loaded->Height, 1000);
    EXPECT_TRUE(loaded->Maximized);
    engine::Paths::SetDataFolder(previous);

    for (const char* text : {"", "10 20 600", "10 20 0 1000 0", "10 20 600 -5 0", "10 20 600 1000 2",
                             "10 20 600 1000 0 extra", "ten 20 600 1000 0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WindowPlacementPreference::Parse(text));
    }
}

}  // namespace

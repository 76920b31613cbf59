#include "app/WindowPlacementPreference.h"

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "test/support/ScopedPreferenceStore.h"

namespace {

using app::WindowPlacementPreference;

TEST(WindowPlacementPreference, AStoredPlacementComesBackAndAnythingElseCountsAsNone) {
    test::ScopedPreferenceStore preferences;
    EXPECT_FALSE(WindowPlacementPreference::Load()) << "nothing stored";
    WindowPlacementPreference::Save({-40, 25, 600, 1000, true});
    EXPECT_EQ(preferences.Store().GetString("window-placement"), "-40 25 600 1000 1");
    auto loaded = WindowPlacementPreference::Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->X, -40);
    EXPECT_EQ(loaded->Y, 25);
    EXPECT_EQ(loaded->Width, 600);
    EXPECT_EQ(loaded->Height, 1000);
    EXPECT_TRUE(loaded->Maximized);

    for (const char* text : {"", "10 20 600", "10 20 0 1000 0", "10 20 600 -5 0", "10 20 600 1000 2",
                             "10 20 600 1000 0 extra", "ten 20 600 1000 0"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WindowPlacementPreference::Parse(text));
    }
}

}  // namespace

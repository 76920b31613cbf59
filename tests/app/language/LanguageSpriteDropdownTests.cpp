/*
 * Builds the flag dropdown on the fixture's canvas and checks it in both directions: the current
 * language must appear as the selected option, and a picked option must become the current
 * language. The expected options come from the engine's own locale list, so texts and flags are
 * compared index by index. Fixed indices are used as well: 8 for Italian and 10 for Ukrainian,
 * which ties these tests to the order of that list.
 */
#include <gmock/gmock.h>

#include "engine/ui/Dropdown.h"
#include "localization/LanguageSpriteDropdown.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "test/app/language/LanguageFixture.h"

namespace {

using app::LanguageSpriteDropdown;

// The environment goes to the base fixture before the body builds the widget, so a start language
// is already in place by then.
class LanguageSpriteDropdownTests : public test::LanguageFixture {
protected:
    explicit LanguageSpriteDropdownTests(std::map<std::string, std::string> environment = {})
        : LanguageFixture(std::move(environment)) {
        auto& root = app::LanguageWidgets::BuildFlagDropdown(*canvas);
        dropdown = root.GetGameObject().GetComponent<engine::Dropdown>();
        flags = root.GetGameObject().GetComponent<LanguageSpriteDropdown>();
        // The tests use the dropdown straight away, so frames run here until the component reports
        // that it is listening.
        RunUntil([this] { return flags->IsListening(); });
    }

    // Both pointers are borrowed from the built game object, and nothing here deletes them.
    engine::Dropdown* dropdown = nullptr;
    LanguageSpriteDropdown* flags = nullptr;
};

class StartedInItalian : public LanguageSpriteDropdownTests {
protected:
    StartedInItalian() : LanguageSpriteDropdownTests({{"LANG", "it_IT.UTF-8"}}) {}
};

TEST_F(StartedInItalian, EveryLanguageIsAFlagWithItsNameInOrderAndTheSelectedOneIsShownWithoutChoosingIt) {
    const auto& options = dropdown->Options();
    // Equal sizes make the index in the loop valid for both lists.
    ASSERT_EQ(options.size(), engine::AvailableLocales().size());
    for (size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].Text, engine::AvailableLocales()[i].NativeName())
            << "the language's own name beside its flag";
        ASSERT_NE(options[i].Image, nullptr);
        EXPECT_EQ(options[i].Image->Key, FlagKey(engine::AvailableLocales()[i].Code()));
    }
    EXPECT_EQ(dropdown->Value(), 8);
    EXPECT_EQ(dropdown->CaptionImage()->GetSprite()->Key, FlagKey("it"));
    // One entry only: showing option 8 must not count as a second choice of Italian.
    EXPECT_THAT(localeChanges, testing::ElementsAre("it"));
}

TEST_F(LanguageSpriteDropdownTests, PickingAFlagChoosesItsLanguage) {
    dropdown->SetValue(10);
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), engine::Locale("uk"));
    // The pick must reach the stored preference as well as the running settings.
    EXPECT_EQ(localization.preferences.Store().GetString(engine::LocalizationPackage::SelectedLocalePreferenceKey),
              "uk");
}

// The list opens as a panel of flags with names, wider than a flag, and scrolled so that the
// chosen language (Italian, ninth of eleven) is in view rather than off the panel's end.
TEST_F(StartedInItalian, TheListOpensScrolledToTheChosenLanguage) {
    dropdown->Show();
    Step(2);
    engine::GameObject* list = canvas->GetGameObject().Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    const engine::ScreenRect panel = engine::RectTransform::Of(*list).GetScreenRect();
    EXPECT_GT(panel.Width, 600) << "room for the names";
    engine::GameObject* chosen = list->Find("Viewport/Content/Item 8: Italiano");
    ASSERT_NE(chosen, nullptr);
    const engine::ScreenRect item = engine::RectTransform::Of(*chosen).GetScreenRect();
    // Half a unit of slack on both edges absorbs rounding in the layout.
    EXPECT_GE(item.Y, panel.Y - 0.5f);
    EXPECT_LE(item.Y + item.Height, panel.Y + panel.Height + 0.5f);
}

}  // namespace

/*
 * Exercises a dropdown whose options are localized text and sprite pairs, following them from the
 * component's own list to the plain options of the engine widget. Adding options or changing the
 * language starts a refresh that ends some frames later, so the tests alternate between changing
 * something and waiting for it to settle. The fixture does not wait for localization to
 * initialize, which lets a test add options before that point. Results are compared as short
 * strings that join an option's text with its flag's language code.
 */
#include <gmock/gmock.h>

#include "engine/ui/Dropdown.h"
#include "localization/LocalizedDropdown.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "test/app/language/LanguageFixture.h"

namespace {

using app::LocalizedDropdown;
using app::LocalizedOptionData;

class LocalizedDropdownTests : public test::LanguageFixture {
protected:
    LocalizedDropdownTests() {
        // The {0} in "Language" is filled with the current language's own name, so French gives
        // "Langue : Français".
        localization.WriteStrings("Instructions", R"json({
            "Choose": {"en": "Instructions", "de": "Anleitungen", "fr": "Instructions (fr)"},
            "Addons": {"en": "Add-ons", "de": "Erweiterungen", "fr": "Modules"},
            "Language": {"en": "Language: {0}", "de": "Sprache: {0}", "fr": "Langue : {0}"}
        })json");
        auto& root =
            app::LanguageWidgets::BuildLocalizedDropdown(*canvas, "InstructionsDropdown", {"Instructions", "Choose"});
        dropdown = root.GetGameObject().GetComponent<engine::Dropdown>();
        localized = root.GetGameObject().GetComponent<LocalizedDropdown>();
    }

    // Text and image of every option, as "text|code of the flag" ("-" for none).
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const engine::DropdownOption& option : dropdown->Options()) {
            const std::string key = option.Image ? option.Image->Key : "";
            // A flag's key ends in its two-letter code and ".png", six characters in all, so
            // "de.png" yields "de". A non-empty key shorter than six characters would make substr
            // throw.
            shown.push_back(option.Text + "|" + (key.empty() ? "-" : key.substr(key.size() - 6, 2)));
        }
        return shown;
    }

    void Settle() {
        // Both conditions are needed: before initialization no refresh runs, so the second alone
        // would end the wait at once.
        RunUntil([this] { return engine::LocalizationSettings::IsInitialized() && !localized->IsRefreshing(); });
    }

    static LocalizedOptionData Option(const char* text, bool flag) {
        // A null text or a false flag gives an empty reference, which a test can use for an option
        // lacking that half.
        return {text ? engine::LocalizedString("Instructions", text) : engine::LocalizedString(),
                flag ? app::LanguageWidgets::FlagEntry() : engine::LocalizedSprite()};
    }

    engine::Dropdown* dropdown = nullptr;
    LocalizedDropdown* localized = nullptr;
};

TEST_F(LocalizedDropdownTests, OptionsAddedBeforeInitializationAppearWithTheFirstRefreshInListOrder) {
    ASSERT_FALSE(engine::LocalizationSettings::IsInitialized());
    localized->AddOptions({Option("Addons", true), Option(nullptr, true), Option(nullptr, false)});
    localized->AddOption(Option("Language", false));
    // Before initialization the options are only kept; neither a refresh nor a change to the
    // widget may follow yet.
    EXPECT_FALSE(localized->IsRefreshing());
    EXPECT_TRUE(dropdown->Options().empty());
    Settle();
    EXPECT_THAT(Shown(), testing::ElementsAre("Add-ons|en", "|en", "|-", "Language: English|-"));
}

TEST_F(LocalizedDropdownTests, AQuickSecondLanguageChangeCancelsTheFirstRefresh) {
    localized->AddOptions({Option("Addons", true), Option("Language", true)});
    Settle();
    std::vector<std::string> seen;
    // No frame runs between the two changes, so the German refresh is still pending when the
    // French one replaces it.
    engine::LocalizationSettings::SetSelectedLocale(engine::Locale("de"));
    engine::LocalizationSettings::SetSelectedLocale(engine::Locale("fr"));
    RunUntil([&] {
        // Sampling at every check catches German options even if they were shown for a single
        // frame.
        for (const std::string& option : Shown()) seen.push_back(option);
        return !localized->IsRefreshing();
    });
    EXPECT_THAT(seen, testing::Not(testing::Contains(testing::HasSubstr("|de"))));
    EXPECT_THAT(Shown(), testing::ElementsAre("Modules|fr", "Langue : Français|fr"));
}

TEST_F(LocalizedDropdownTests, AFailedRefreshKeepsTheOptionsShownAndIsReported) {
    localized->AddOptions({Option("Addons", true)});
    Settle();
    // Only the German flag is gone while the German text still exists, so a refresh that applied
    // texts separately would show "Erweiterungen" here.
    RemovePicture(FlagKey("de"));
    engine::LocalizationSettings::SetSelectedLocale(engine::Locale("de"));
    Settle();
    EXPECT_THAT(Shown(), testing::ElementsAre("Add-ons|en"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "de.png"));
}

TEST_F(LocalizedDropdownTests, ClearingEmptiesTheWidgetAtOnceAndADestroyedDropdownDropsItsRefresh) {
    localized->AddOptions({Option("Addons", true)});
    Settle();
    localized->ClearOptions();
    EXPECT_TRUE(dropdown->Options().empty());
    EXPECT_TRUE(localized->Options().empty());

    localized->AddOptions({Option("Addons", true)});
    // The destruction below proves something only if a refresh is still under way at this point.
    ASSERT_TRUE(localized->IsRefreshing());
    // From here on neither widget pointer may be used, so the outcome is read from the log alone.
    engine::GameObject::Destroy(dropdown->GetGameObject());
    Step(30);
    // A second language change shows whether the destroyed component still reacts to the settings.
    engine::LocalizationSettings::SetSelectedLocale(engine::Locale("fr"));
    Step(30);
    EXPECT_TRUE(log.Entries(engine::LogLevel::Exception).empty());
}

}  // namespace

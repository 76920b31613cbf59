/*
 * Checks how the localization package chooses a locale at startup and looks up texts and sprites
 * in it. A test first prepares the environment, the stored preferences and the table files, then
 * waits for initialization, and only then queries the package; a restart repeats the selection
 * with the preferences kept. The choice for a single run comes before the stored one, then the
 * system's language, then English. Missing values fall back to English with a warning, and the log
 * captured by the fixture is used to count those warnings.
 */
#include "engine/localization/LocalizationPackage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/Paths.h"
#include "test/engine/localization/LocalizationTestPackage.h"
#include "test/support/RuntimeFixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The gaps are deliberate: "Hello" has no German value, "EnglishOnly" has an empty one, and
// "Broken" has a mark {2} that two arguments, numbered 0 and 1, cannot fill.
constexpr const char* Greetings = R"json({
  "Hello": {"en": "Hello", "fr": "Bonjour", "uk": "Привіт"},
  "EnglishOnly": {"en": "Only in English", "de": ""},
  "Found": {"en": "Found {0} add-ons in {1}", "ru": "Найдено аддонов: {0} ({1})"},
  "Broken": {"en": "Found {0} add-ons in {2}"}
})json";

class LocalizationPackageTests : public test::RuntimeFixture {
protected:
    LocalizationPackage& Package() { return localization.Package(); }
    // Most lookups need this first; the synchronous ones throw until initialization has completed.
    void Initialize() { Await(Package().InitializationOperation()); }

    // The locales OnSelectedLocaleChanged reports from now on.
    std::vector<std::string>& RecordChanges() {
        // Call this before Initialize when the first selection should be recorded too. The codes
        // collect in the fixture's member, and the returned reference keeps showing later changes.
        Package().OnSelectedLocaleChanged.Subscribe([this](const Locale& locale) { changes.push_back(locale.Code()); });
        return changes;
    }

    std::string Text(const char* key, const char* code, const std::vector<std::string>& arguments = {}) {
        return Package().GetLocalizedString("Greetings", key, Locale(code), arguments);
    }

    size_t Warnings() const { return log.Entries(LogLevel::Warning).size(); }

    test::LocalizationTestPackage localization;
    std::vector<std::string> changes;
};

TEST_F(LocalizationPackageTests, TheAvailableLocalesAreTheApplicationsInTheOrderItGaveThem) {
    std::vector<std::string> codes;
    std::vector<std::string> names;
    for (const Locale& locale : Package().AvailableLocales()) {
        codes.push_back(locale.Code());
        names.emplace_back(locale.NativeName());
    }
    EXPECT_THAT(codes, ElementsAre("en", "fr", "de", "id", "pl", "pt", "ru", "es", "it", "tr", "uk"));
    EXPECT_THAT(names, ElementsAre("English", "Français", "Deutsch", "Bahasa Indonesia", "Polski", "Português",
                                   "Русский", "Español", "Italiano", "Türkçe", "Українська"));
    // Positions count from 0, so the last of the eleven locales is 10. Codes are compared with
    // case, so "EN" is not found.
    EXPECT_EQ(IndexOfAvailableLocale(Locale("uk")), 10);
    EXPECT_EQ(IndexOfAvailableLocale(Locale("EN")), -1);
}

TEST_F(LocalizationPackageTests, TheFirstStartSelectsTheSystemsLanguageWhenAvailableAndEnglishOtherwise) {
    struct Case {
        const char* lang;
        const char* selected;
    };
    // Region and encoding do not count: "pt_BR.UTF-8" selects "pt". Belarusian is not among the
    // available locales, so it ends at English, as do "C" and an empty value.
    for (Case c : {Case{"ru_RU.UTF-8", "ru"}, Case{"pt_BR.UTF-8", "pt"}, Case{"be_BY.UTF-8", "en"}, Case{"C", "en"},
                   Case{"", "en"}}) {
        SCOPED_TRACE(c.lang);
        localization.Environment()["LANG"] = c.lang;
        // Without a restart the selection of the previous round would stand, and the new LANG
        // would not be consulted.
        localization.Restart();
        Initialize();
        EXPECT_EQ(Package().SelectedLocale(), Locale(c.selected));
        // A locale taken from the system is not stored, so a later start can follow a changed
        // system language.
        EXPECT_FALSE(localization.preferences.Store().HasKey("selected-locale"));
    }
}

TEST_F(LocalizationPackageTests, TheUsersChoiceIsKeptAcrossRestartsAndOutranksTheSystemsLanguage) {
    localization.Environment()["LANG"] = "de_DE.UTF-8";
    Initialize();
    // Unlike the automatic selection, this call writes the preference, which then beats the German
    // LANG after the restart.
    Package().SetSelectedLocale(Locale("uk"));
    EXPECT_EQ(localization.preferences.Store().GetString("selected-locale"), "uk");

    localization.Restart();
    Initialize();
    EXPECT_EQ(Package().SelectedLocale(), Locale("uk"));
}

TEST_F(LocalizationPackageTests, ALocaleChosenForOneRunOutranksTheStoredOneAndIsNotKept) {
    localization.preferences.Store().SetString("selected-locale", "uk");
    Package().SelectLocaleForRun("ru");
    Initialize();
    EXPECT_EQ(Package().SelectedLocale(), Locale("ru"));
    // The choice for one run must leave the stored one untouched, which is what brings "uk" back
    // after the restart below.
    EXPECT_EQ(localization.preferences.Store().GetString("selected-locale"), "uk");

    Package().SelectLocaleForRun("it");  // after initialization: at once
    EXPECT_EQ(Package().SelectedLocale(), Locale("it"));

    localization.Restart();
    Initialize();
    EXPECT_EQ(Package().SelectedLocale(), Locale("uk"));
}

TEST_F(LocalizationPackageTests, AChoiceMadeWhileInitializingWins) {
    Package().SelectLocaleForRun("ru");
    Task<> initializing = Package().InitializationOperation();
    // Made after initialization has begun but before it completes. The choice is not visible yet,
    // and on completion it must beat the "ru" asked for earlier.
    Package().SetSelectedLocale(Locale("tr"));
    EXPECT_EQ(Package().SelectedLocale(), std::nullopt);
    Await(initializing);
    EXPECT_EQ(Package().SelectedLocale(), Locale("tr"));
}

TEST_F(LocalizationPackageTests, TheChangedEventReportsEachRealChangeOnceTheFirstSelectionIncluded) {
    localization.Environment()["LANG"] = "fr_FR.UTF-8";
    // Subscribed before initialization, so that the first selection, "fr" from LANG, is reported.
    std::vector<std::string>& reported = RecordChanges();
    Initialize();
    // Already selected, so nothing is reported; of the two "pl" calls below only the first counts.
    Package().SetSelectedLocale(Locale("fr"));
    Package().SetSelectedLocale(Locale("pl"));
    Package().SetSelectedLocale(Locale("pl"));
    Package().SelectLocaleForRun("es");
    EXPECT_THAT(reported, ElementsAre("fr", "pl", "es"));
}

TEST_F(LocalizationPackageTests, LocalesThatAreNotAvailableCannotBeSelected) {
    std::vector<std::string>& reported = RecordChanges();
    Initialize();
    EXPECT_THROW(Package().SetSelectedLocale(Locale("EN")), ArgumentException);
    // Caught by hand rather than with EXPECT_THROW, because the message is examined: it must name
    // the rejected code and list the available ones.
    try {
        Package().SelectLocaleForRun("xx");
        ADD_FAILURE() << "an unknown code was accepted";
    } catch (const ArgumentException& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"xx\""));
        EXPECT_THAT(error.what(), HasSubstr("en, fr, de, id, pl, pt, ru, es, it, tr, uk"));
    }
    // The failed attempts changed nothing: the only report is the initial English selection, and
    // no preference was written.
    EXPECT_THAT(reported, ElementsAre("en"));
    EXPECT_FALSE(localization.preferences.Store().HasKey("selected-locale"));
}

TEST_F(LocalizationPackageTests, AStoredLocaleThatIsNotAvailableGivesWayToTheSystemsLanguage) {
    // Written straight into the store, because SetSelectedLocale would refuse this code.
    localization.preferences.Store().SetString("selected-locale", "xx");
    localization.Environment()["LC_MESSAGES"] = "id_ID.UTF-8";
    Initialize();
    EXPECT_EQ(Package().SelectedLocale(), Locale("id"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"xx\""));
}

TEST_F(LocalizationPackageTests, InitializationIsAsynchronousAndCompletesEveryWaiter) {
    localization.WriteStrings("Greetings", Greetings);
    Task<> first = Package().InitializationOperation();
    // Asked for before a locale is selected, so this task has to be completed by the same
    // initialization as the first one.
    Task<Locale> selected = Package().SelectedLocaleAsync();
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(Package().IsInitialized());
    EXPECT_EQ(Package().SelectedLocale(), std::nullopt);

    Await(first);
    EXPECT_EQ(Await(selected), Locale("en"));
    EXPECT_TRUE(Package().IsInitialized());
    // Once initialized, asking for the operation again gives a finished task, so late callers do
    // not wait.
    EXPECT_TRUE(Package().InitializationOperation().IsCompleted());
    EXPECT_EQ(Text("Hello", "fr"), "Bonjour");
}

TEST_F(LocalizationPackageTests, TextsAreLookedUpInTheAskedLocaleWhateverIsSelected) {
    localization.WriteStrings("Greetings", Greetings);
    Initialize();
    Package().SetSelectedLocale(Locale("uk"));
    EXPECT_EQ(Text("Hello", "fr"), "Bonjour");
    EXPECT_EQ(Text("Hello", "en"), "Hello");
    // Without a locale argument the selected one, Ukrainian, is used.
    EXPECT_EQ(Package().GetLocalizedString("Greetings", "Hello"), "Привіт");
    EXPECT_EQ(LocalizedString("Greetings", "Hello").GetLocalizedString(), "Привіт");
    EXPECT_EQ(LocalizedString("Greetings", "Hello").GetLocalizedString(Locale("fr")), "Bonjour");
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(LocalizationPackageTests, AMissingTextFallsBackToEnglishAndWarnsOncePerEntryAndLocale) {
    localization.WriteStrings("Greetings", Greetings);
    Initialize();
    struct Case {
        const char* key;
        const char* locale;
        const char* shown;
    };
    const Case cases[] = {
        {"Hello", "de", "Hello"},                  // no German value
        {"EnglishOnly", "de", "Only in English"},  // an empty value counts as missing
        {"Hello", "EN", "Hello"},                  // a locale that is not available
        {"Nowhere", "fr", "Nowhere"},              // no value at all: the key
    };
    // The rounds repeat the same lookups to show that a warning is given once for each pair of
    // entry and locale, not at each lookup.
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " in " + c.locale);
            EXPECT_EQ(Text(c.key, c.locale), c.shown);
        }
    // With no table to search, the key itself is shown, in English as well.
    EXPECT_EQ(Package().GetLocalizedString("NoSuchTable", "Hello", Locale("en")), "Hello");
    // Four cases and the missing table make 5 warnings; without the once-only rule there would be
    // 3 x 4 + 1 = 13.
    EXPECT_EQ(Warnings(), std::size(cases) + 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Greetings/Hello\" in \"de\""));
}

TEST_F(LocalizationPackageTests, PositionalArgumentsFillTheTextsMarks) {
    localization.WriteStrings("Greetings", Greetings);
    Initialize();
    EXPECT_EQ(Text("Found", "en", {"12", "Maps"}), "Found 12 add-ons in Maps");
    EXPECT_EQ(Text("Found", "ru", {"12", "Maps"}), "Найдено аддонов: 12 (Maps)");
    EXPECT_EQ(Text("Found", "en"), "Found {0} add-ons in {1}");  // no arguments: as written
    EXPECT_EQ(LocalizedString("Greetings", "Found").WithArguments(3, "Skins").GetLocalizedString(Locale("en")),
              "Found 3 add-ons in Skins");

    // A mark without an argument leaves the whole text unfilled: even {0}, which has a value,
    // stays as written.
    EXPECT_EQ(Text("Broken", "en", {"12", "Maps"}), "Found {0} add-ons in {2}");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Greetings/Broken\""));
}

TEST_F(LocalizationPackageTests, LookupsBeforeInitializationFailLoudlyButTheAsyncOneWaits) {
    localization.WriteStrings("Greetings", Greetings);
    EXPECT_THROW(Text("Hello", "fr"), InvalidOperationException);
    // Requested without calling Initialize; the task completes once the package is ready, where
    // the synchronous lookup above throws.
    Task<std::string> text = LocalizedString("Greetings", "Hello").GetLocalizedStringAsync();
    EXPECT_EQ(Await(text), "Hello");
}

TEST_F(LocalizationPackageTests, AnUnreadableTableIsLeftOutAndTheOthersLoad) {
    localization.WriteStrings("Greetings", Greetings);
    // Valid JSON with a number where a text belongs, while the next table is not complete JSON.
    // Each is left out with one error, which gives the two counted below.
    localization.WriteStrings("Broken", R"({"Hello": {"en": 12}})");
    localization.WriteStrings("NotJson", "{");
    Initialize();
    EXPECT_TRUE(Package().IsInitialized());
    EXPECT_EQ(Text("Hello", "fr"), "Bonjour");
    EXPECT_EQ(Package().FindStringTable("Broken"), nullptr);
    EXPECT_EQ(log.Entries(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entry \"Hello\", locale \"en\""));
}

TEST_F(LocalizationPackageTests, WithoutAnyTablesThePackageStillInitializes) {
    Initialize();
    EXPECT_EQ(Package().SelectedLocale(), Locale("en"));
    // Without tables a lookup still answers with the key, so an application can show something.
    EXPECT_EQ(Package().GetLocalizedString("Common", "Back", Locale("en")), "Back");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No localization tables"));
}

// ---- Sprites -------------------------------------------------------------------------------

class LocalizedSpriteTests : public LocalizationPackageTests {
protected:
    // Setting the folder returns the one in use before, which the destructor puts back. The French
    // entry names a picture that no test writes.
    LocalizedSpriteTests() : previousAssets(Paths::SetPackagedAssetsFolder(assets.Path())) {
        localization.WriteSprites("Flags",
                                  R"({"Flag": {"en": "flags/en.png", "de": "flags/de.png", "fr": "flags/none.png"}})");
    }
    ~LocalizedSpriteTests() override { Paths::SetPackagedAssetsFolder(previousAssets); }

    // A 2x1 picture of one colour (0xRRGGBB) at the packaged-asset key.
    void WritePicture(const std::string& key, uint32_t rgb) {
        std::filesystem::create_directories((assets.Path() / key).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        // Splits the colour into its channels: 0xffce00 gives red 0xff, green 0xce and blue 0x00,
        // with full opacity.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 0xff));
        EXPECT_EQ(IMG_SavePNG(surface, (assets.Path() / key).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    static uint32_t FirstPixel(const Texture& texture) {
        const std::vector<uint8_t>& pixels = *texture.Pixels();
        // Puts the first three bytes back together as 0xRRGGBB, the reverse of the split in
        // WritePicture. The surface is saved as RGBA, so red comes first.
        return (uint32_t(pixels[0]) << 16) | (uint32_t(pixels[1]) << 8) | pixels[2];
    }

    // Must stay declared before previousAssets, whose initializer already uses this folder's path.
    test::TempDir assets;
    std::filesystem::path previousAssets;
};

TEST_F(LocalizedSpriteTests, EachLocaleHasItsImageAndTheOthersTheEnglishOne) {
    Initialize();
    LocalizedSprite flag("Flags", "Flag");
    EXPECT_EQ(flag.GetAssetKey(Locale("de")), "flags/de.png");
    EXPECT_EQ(flag.GetAssetKey(Locale("uk")), "flags/en.png");
    // Asked a second time on purpose: the fallback from Ukrainian to English may warn only once.
    EXPECT_EQ(flag.GetAssetKey(Locale("uk")), "flags/en.png");
    EXPECT_EQ(Warnings(), 1u);
    // A text without a value shows its key, but a picture has no such substitute, so an unknown
    // entry throws.
    EXPECT_THROW(LocalizedSprite("Flags", "Banner").GetAssetKey(Locale("en")), KeyNotFoundException);
}

TEST_F(LocalizedSpriteTests, AnImageIsDecodedFromThePackagedAssetsForTheAskedLocale) {
    WritePicture("flags/en.png", 0xc8102e);
    WritePicture("flags/de.png", 0xffce00);
    LocalizedSprite flag("Flags", "Flag");
    // The task waits for initialization by itself; the test does not call Initialize.
    Task<SpritePtr> german = flag.LoadAssetAsync(Locale("de"));  // before initialization
    SpritePtr sprite = Await(german);
    EXPECT_EQ(sprite->Key, "flags/de.png");
    EXPECT_EQ(sprite->NativeSize().X, 2);
    EXPECT_EQ(FirstPixel(*sprite->SourceTexture), 0xffce00u);
    // Polish has no picture of its own, so the English colour is expected.
    EXPECT_EQ(FirstPixel(*Await(flag.LoadAssetAsync(Locale("pl")))->SourceTexture), 0xc8102eu);
    // The same entry can be loaded as a bare texture, without the sprite around it.
    std::shared_ptr<Texture> texture = Await(Package().GetLocalizedAssetAsync<Texture>("Flags", "Flag", Locale("de")));
    EXPECT_EQ(FirstPixel(*texture), 0xffce00u);
    // The fallback to English covers a missing entry, not a missing file: the French key exists,
    // so the failed read is reported as an error.
    EXPECT_THROW(Await(flag.LoadAssetAsync(Locale("fr"))), IOException);
}

}  // namespace
}  // namespace engine

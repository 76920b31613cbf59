// The interface strings and sprites the app ships: every entry in all eleven languages, with the
// same positional marks in each, and the entries the pages built so far rely on.

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/localization/Locale.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/NumberFormat.h"
#include "engine/platform/Paths.h"
#include "test/engine/localization/LocalizationTestPackage.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "test/support/ScopedPreferenceStore.h"

namespace app {
namespace {

namespace fs = std::filesystem;

fs::path ShippedTables() { return engine::Paths::PackagedAssetsFolder() / "localization"; }

// Reads the .json files directly in the folder, not those in subfolders. The order of a directory
// iterator is unspecified, so callers must not rely on the order of the tables. A folder that does
// not exist throws.
std::vector<engine::LocalizationTable> TablesIn(const fs::path& folder) {
    std::vector<engine::LocalizationTable> tables;
    for (const fs::directory_entry& file : fs::directory_iterator(folder))
        if (file.path().extension() == ".json") tables.push_back(engine::LocalizationTable::FromFile(file.path()));
    return tables;
}

// Sorted because the test compares this list for equality, order included, with the codes a table
// gives for a key.
std::vector<std::string> AvailableCodes() {
    std::vector<std::string> codes;
    for (const engine::Locale& locale : engine::AvailableLocales()) codes.push_back(locale.Code());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Collects the marks of a text, each from "{" and its digits to the next "}": "{0} of {1:N0}"
// gives "{0}" and "{1:N0}". Being a set, it lets a translation reorder or repeat marks, but the
// part after the digits counts, so "{0}" and "{0:N0}" differ.
std::set<std::string> MarksOf(const std::string& text) {
    // Static, so the pattern is compiled once and not again for every key and language.
    static const std::regex mark(R"(\{\d+[^}]*\})");
    std::set<std::string> marks;
    for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it) marks.insert(it->str());
    return marks;
}

TEST(InterfaceTablesTests, EveryEntryHasAllElevenLanguagesWithTheSameMarks) {
    std::vector<engine::LocalizationTable> tables = TablesIn(ShippedTables() / "strings");
    std::vector<engine::LocalizationTable> sprites = TablesIn(ShippedTables() / "sprites");
    tables.insert(tables.end(), sprites.begin(), sprites.end());
    // Without a minimum, folders with no tables would leave the loops below nothing to check and
    // the test would pass.
    ASSERT_GE(tables.size(), 4u);
    for (const engine::LocalizationTable& table : tables)
        for (const std::string& key : table.Keys()) {
            SCOPED_TRACE(table.Name() + "/" + key);
            // Equality, not inclusion: a key with a language the app does not offer fails just
            // like one with a language missing.
            EXPECT_EQ(table.LocaleCodes(key), AvailableCodes());
            // Both pointers are dereferenced below, hence the ASSERT on each. It leaves the whole
            // test at the first missing text, while a difference in marks is only noted and the
            // loops go on.
            const std::string* english = table.Find(key, "en");
            ASSERT_NE(english, nullptr);
            for (const engine::Locale& locale : engine::AvailableLocales()) {
                const std::string* text = table.Find(key, locale.Code());
                ASSERT_NE(text, nullptr) << "empty in " << locale.Code();
                // A count's plural mark stands for its argument's mark.
                EXPECT_EQ(MarksOf(engine::SelectPluralForms(*text, locale, {})), MarksOf(*english))
                    << "in " << locale.Code();
            }
        }
}

TEST(InterfaceTablesTests, EachLanguageIsATranslationNotACopyOfEnglish) {
    for (const engine::LocalizationTable& table : TablesIn(ShippedTables() / "strings")) {
        std::vector<std::string> keys = table.Keys();
        for (const engine::Locale& locale : engine::AvailableLocales()) {
            if (locale == engine::Locale::English()) continue;
            size_t same = 0;
            // Each comparison adds 0 or 1. Up to half of a table may equal the English: with 10
            // keys, 5 equal texts pass and 6 fail.
            for (const std::string& key : keys) same += *table.Find(key, locale.Code()) == *table.Find(key, "en");
            // A few words are the same in several languages ("OK", "No", "Error").
            EXPECT_LE(same * 2, keys.size()) << table.Name() << " in " << locale.Code();
        }
    }
}

// Starts localization on the tables the app ships, where other fixtures write small tables of
// their own.
class ShippedPackageTests : public test::RuntimeFixture {
protected:
    ShippedPackageTests() {
        engine::LocalizationPackage::Options options;
        // Answers every lookup with "not set", so the variables of the machine running the tests
        // cannot reach the package.
        options.Environment = [](const std::string&) { return std::nullopt; };
        scoped = std::make_unique<test::ScopedLocalizationPackage>(std::move(options));
        // The tests look texts up directly, so the start-up has to be complete before their bodies
        // run.
        Await(engine::LocalizationSettings::InitializationOperation());
    }

    // Declared before `scoped`, so the preference store is in place before the package is made and
    // goes only after it.
    test::ScopedPreferenceStore preferences;
    std::unique_ptr<test::ScopedLocalizationPackage> scoped;
};

TEST_F(ShippedPackageTests, TheStartUpPagesAndTheMainMenuFindTheirTextsInEveryLanguage) {
    const std::vector<engine::LocalizedString> used = {
        {"StartLoading", "LoadingStatus"},
        {"StartLoading", "LoadedStatus"},
        {"StartLoading", "FailedStatus"},
        {"StartLoading", "RestartButton"},
        {"StartLoading", "LoadedButton"},
        {"MainMenu", "AddonsList"},
        {"MainMenu", "FavoriteAddonsList"},
        {"MainMenu", "Instructions"},
        {"MainMenu", "Language"},
        {"MainMenu", "Settings"},
        {"Common", "Back"},
        {"Common", "Close"},
        {"Common", "Yes"},
        {"Common", "No"},
        {"Common", "Ok"},
        {"Common", "Error"},
    };
    // A text missing in a language would be replaced (English, or the key) with a warning.
    for (const engine::LocalizedString& reference : used)
        for (const engine::Locale& locale : engine::AvailableLocales())
            EXPECT_FALSE(reference.GetLocalizedString(locale).empty());
    // The emptiness check above cannot tell a replacement from a real text, as neither is empty.
    // This one covers all those lookups together.
    EXPECT_THAT(log.Entries(engine::LogLevel::Warning), testing::IsEmpty());
    // Two samples with known values: one string, and one asset entry, which gives the key of a
    // file and not the picture itself.
    EXPECT_EQ(engine::LocalizedString("StartLoading", "LoadingStatus").GetLocalizedString(engine::Locale("ru")),
              "Загружаем каталог…");
    EXPECT_EQ(engine::LocalizationSettings::Package()->GetLocalizedAssetKey("Flags", "Flag", engine::Locale("uk")),
              "localization/flags/uk.png");
}

}  // namespace
}  // namespace app

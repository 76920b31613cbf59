/*
 * Drives LocalizedFromDBText against a small catalog of two texts and checks what reaches the text
 * widget beside it. The fixture gives the component its own source, Load, which notes the request
 * in `loads`, may wait, and then queries the catalog; the widget adds every text it is given to
 * `shown`. The tests change the id, the language or the active state and compare these lists, so
 * they see both what was requested and what was displayed, in order. No locale is selected until
 * Initialize, which most tests therefore call first.
 */
#include "localization/LocalizedFromDBText.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Text.h"
#include "store/DataBaseExecuters.h"
#include "store/queries/LocalizationDataGetterFromDB.h"
#include "test/app/queries/CatalogWriter.h"
#include "test/engine/localization/LocalizationTestPackage.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace app {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A text widget that remembers every text it was given.
class RecordingText final : public engine::Text {
public:
    explicit RecordingText(std::vector<std::string>& shown) : _shown(shown) {}
    void SetText(std::string text) override {
        _shown.push_back(text);
        engine::Text::SetText(std::move(text));
    }

private:
    // Refers to the fixture's list, so the widget must not outlive it. The fixture's destructor
    // ensures this by resetting the runtime before the members go.
    std::vector<std::string>& _shown;
};

class LocalizedFromDBTextTests : public test::RuntimeFixture {
protected:
    LocalizedFromDBTextTests() {
        // Comes first because the writer below works through the command executer of the opened
        // catalog.
        Await(DataBaseExecuters::Instance().OpenObjectsListDB((dir.Path() / "objectsList.db").string()));
        test::CatalogWriter writer(*DataBaseExecuters::Instance().ObjectsListCommandExecuter());
        // The returned id is what the tests pass to the component. This text is added first and
        // the expectations count on its id being 1, as in "en:1".
        castle = writer.AddText({{"en", "Castle"}, {"fr", "Château"}, {"ru", "Замок"}});
        village = writer.AddText({{"en", "Village"}, {"fr", "Village"}, {"ru", "Деревня"}});
        localization.WriteStrings("Common", "{}");  // a package with tables logs nothing at start
    }
    ~LocalizedFromDBTextTests() override {
        runtime.reset();  // the scene goes while the catalog and the package are still here
        DataBaseExecuters::Instance().Close();
    }

    void Initialize() { Await(engine::LocalizationSettings::InitializationOperation()); }
    static void Select(const char* code) { engine::LocalizationSettings::SetSelectedLocale(engine::Locale(code)); }

    // A text on a new active object, beside a widget that records what it shows. Its loads are recorded in `loads` and
    // take `delays` (per locale code, milliseconds) before the catalog query runs.
    LocalizedFromDBText& MakeText() {
        engine::GameObject& object = engine::GameObject::Create("AddonName");
        object.AddComponent<RecordingText>(shown);
        LocalizedFromDBText& text = object.AddComponent<LocalizedFromDBText>();
        // Set before any id is given, so the very first load already goes through Load and is
        // recorded.
        text.SetTextSource([this](int id, const engine::Locale& locale, engine::CancellationToken token) {
            return Load(id, locale.Code(), std::move(token));
        });
        return text;
    }

    // The code and the token are taken by value because the coroutine still uses them after it has
    // been suspended, when a caller's temporaries may be gone.
    engine::Task<std::string> Load(int id, std::string code, engine::CancellationToken token) {
        // Noted before the wait, so a load that is cancelled later still counts as requested.
        loads.push_back(code + ":" + std::to_string(id));
        // A code without an entry gets 0 from the map and skips the wait. The token goes to the
        // delay too, so a cancelled load stops there and never reaches the query.
        if (double delay = delays[code]; delay > 0) co_await engine::Delay(delay, token);
        co_return co_await LocalizationDataGetterFromDB().Load(id, engine::Locale(code), token);
    }

    // Takes seconds, while `delays` holds milliseconds: Wait(0.3) outlasts a delay of 100.
    void Wait(double seconds) { Rt().RunFor(seconds); }

    test::TempDir dir;
    test::LocalizationTestPackage localization;
    int castle = 0;
    int village = 0;
    std::map<std::string, double> delays;
    std::vector<std::string> loads;
    std::vector<std::string> shown;
};

TEST_F(LocalizedFromDBTextTests, ANewIdEmptiesTheTextThenShowsItInTheSelectedLocaleAndFollowsChanges) {
    Initialize();
    LocalizedFromDBText& text = MakeText();
    text.SetLocalizationId(castle);
    Select("ru");
    Select("fr");
    text.SetLocalizationId(village);
    // A new id empties the text first, but a language change replaces it directly. That is why ""
    // appears only before "Castle" and before "Village". No wait is needed, as loads without a
    // delay finish within the call that starts them.
    EXPECT_THAT(shown, ElementsAre("", "Castle", "Замок", "Château", "", "Village"));
}

TEST_F(LocalizedFromDBTextTests, ATextDisabledAcrossALanguageChangeReloadsOnceWhenEnabled) {
    Initialize();
    LocalizedFromDBText& text = MakeText();
    text.SetLocalizationId(castle);
    engine::GameObject& object = text.GetGameObject();

    object.SetActive(false);
    Select("fr");
    Select("ru");
    // Neither language change starts a load while the object is inactive. Enabling it then loads
    // once, in the language selected last, so French is never requested.
    EXPECT_THAT(loads, ElementsAre("en:1"));
    object.SetActive(true);
    EXPECT_THAT(loads, ElementsAre("en:1", "ru:1"));

    // Nothing has changed since the last load this time, so enabling must not repeat it.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(loads, ElementsAre("en:1", "ru:1"));
    EXPECT_EQ(shown.back(), "Замок");
}

TEST_F(LocalizedFromDBTextTests, MinusOneCancelsTheRunningLoadEmptiesTheTextAndLoadsNothing) {
    Initialize();
    delays["en"] = 100;
    LocalizedFromDBText& text = MakeText();
    text.SetLocalizationId(castle);
    EXPECT_TRUE(text.IsLoading());
    text.SetLocalizationId(-1);
    // Longer than the 100 ms load, which would have shown "Castle" by now had it not been
    // cancelled. The two empty texts come from the two ids, and the cancellation is not logged.
    Wait(0.3);
    EXPECT_THAT(shown, ElementsAre("", ""));
    EXPECT_THAT(loads, ElementsAre("en:1"));
    EXPECT_FALSE(text.IsLoading());
    EXPECT_THAT(log.Entries(), IsEmpty());
}

// A new id cancels every load of the old one, also those a language change left running beside
// the newest: none of them may show the old item's text on a recycled card.
TEST_F(LocalizedFromDBTextTests, ANewIdCancelsTheOldLoadsWhichCanNoLongerOverwriteTheText) {
    struct Case {
        const char* name;
        const char* changeTo;  // a language selected while the old id loads; null: none
        std::vector<std::string> shown;
    } cases[] = {
        {"one load of the old id", nullptr, {"", "", "Village"}},
        {"two loads of the old id, in two languages", "ru", {"", "", "Деревня"}},
    };
    Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left Russian selected.
        Select("en");
        delays = {{"en", 100}, {"ru", 10}};
        shown.clear();
        LocalizedFromDBText& text = MakeText();
        text.SetLocalizationId(castle);
        if (c.changeTo) Select(c.changeTo);
        // Shorter than both delays, 10 and 100 ms, so every load of the old id is still running
        // when the new one is set.
        Wait(0.005);
        text.SetLocalizationId(village);
        // Covers the 100 ms English load as well, so an old text that escaped the cancellation
        // would show up in the list.
        Wait(0.3);
        EXPECT_EQ(shown, c.shown);
        EXPECT_FALSE(text.IsLoading());
        // A text left over from this case would react to the next Select and could add to the
        // `shown` list they share.
        engine::GameObject::Destroy(text.GetGameObject());
        Wait(0.02);
    }
}

TEST_F(LocalizedFromDBTextTests, AfterQuickLanguageChangesTheLastLoadToCompleteWins) {
    Initialize();
    // French starts first but takes 300 ms against 100 for Russian, so "Замок" arrives before
    // "Château". The text ends up French although Russian is selected.
    delays["fr"] = 300;
    delays["ru"] = 100;
    LocalizedFromDBText& text = MakeText();
    text.SetLocalizationId(castle);
    Select("fr");
    Select("ru");
    EXPECT_TRUE(text.IsLoading());
    Wait(0.5);
    // A language change does not cancel the load before it: the slower French one lands last.
    EXPECT_THAT(shown, ElementsAre("", "Castle", "Замок", "Château"));
    EXPECT_FALSE(text.IsLoading());
}

TEST_F(LocalizedFromDBTextTests, AnIdWithoutARowLeavesTheTextEmptyAndLogsOneError) {
    Initialize();
    LocalizedFromDBText& text = MakeText();
    text.SetLocalizationId(999);
    Wait(0.1);
    EXPECT_THAT(shown, ElementsAre(""));
    // An ASSERT, because the lines below read the first entry and need it to exist.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, engine::LogLevel::Exception);
    EXPECT_THAT(log.Entries()[0].Text, testing::HasSubstr("Данных не оказалось"));
}

TEST_F(LocalizedFromDBTextTests, ATextEnabledBeforeAnyLocaleIsSelectedLoadsAtTheFirstSelection) {
    LocalizedFromDBText& text = MakeText();
    text.SetLocalizationId(castle);
    // With no locale selected the component only keeps the id. The first selection, made during
    // Initialize, then starts the one load.
    EXPECT_THAT(loads, IsEmpty());
    Initialize();
    EXPECT_THAT(loads, ElementsAre("en:1"));
    EXPECT_EQ(shown.back(), "Castle");
}

TEST_F(LocalizedFromDBTextTests, DestroyingTheTextCancelsItsLoad) {
    Initialize();
    delays["en"] = 100;
    LocalizedFromDBText& text = MakeText();
    text.SetLocalizationId(castle);
    // The load is still in its 100 ms delay here. Only the empty text from setting the id may be
    // shown, and the cancellation must leave no log entry.
    engine::GameObject::Destroy(text.GetGameObject());
    Wait(0.3);
    EXPECT_THAT(shown, ElementsAre(""));
    EXPECT_THAT(log.Entries(), IsEmpty());
}

}  // namespace
}  // namespace app

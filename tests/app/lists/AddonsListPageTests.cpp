#include <gmock/gmock.h>

#include "base/FolderToSave.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedFromDBText.h"
#include "test/support/LogCapture.h"
#include "test/app/lists/ListsFixture.h"
#include "test/app/store/ReaderHold.h"

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back("Add-on " + std::to_string(i));
    return names;
}

struct PagingCase {
    int addons;
    std::vector<size_t> requestsAtCard;  // cards in the list each time it asked for more ids
};

class AddonsListPagingTests : public test::ListsFixture, public testing::WithParamInterface<PagingCase> {};

// Ids come five at a time; the list asks for the next five when the card it just made leaves one
// id without a card, and an empty page ends the asking.
TEST_P(AddonsListPagingTests, TheListAsksForMoreIdsOneCardBeforeItRunsDryAndShowsEveryAddonOnce) {
    const PagingCase& c = GetParam();
    AddAddons(c.addons);
    auto page = OpenAddonsList();
    app::AddonsListScrollRect& list = ListOf(*page);
    std::vector<size_t> requests;
    list.OnAllAddonsIdAdded.Subscribe([&] { requests.push_back(list.CardCount()); });

    ScrollToEnd(list, 3);
    EXPECT_THAT(requests, ElementsAreArray(c.requestsAtCard));
    EXPECT_EQ(list.DataSource().size(), static_cast<size_t>(c.addons));
    EXPECT_THAT(CardNames(list), ElementsAreArray(Names(c.addons)));
    EXPECT_EQ(log.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Catalogs, AddonsListPagingTests,
                         testing::Values(PagingCase{0, {}}, PagingCase{5, {4}}, PagingCase{7, {4, 6}},
                                         PagingCase{12, {4, 9, 11}}));

class AddonsListPageTests : public test::ListsFixture {};

// A card whose preview is still on its way shows moving dots in the picture's place, and only
// until the picture is there.
TEST_F(AddonsListPageTests, ACardShowsALoadingIndicatorUntilItsPreviewArrives) {
    AddAddons(1);
    auto page = OpenAddonsList();
    app::AddonsListScrollRect& list = ListOf(*page);
    ASSERT_TRUE(Rt().RunUntil([&] { return list.CardCount() == 1; }, 1));
    app::AddonsListCardElementsContainer* card = list.CardsInUse().front()->ElementsContainer();
    engine::Ref<engine::GameObject> indicator =
        card->GetGameObject().Find("PreviewImage/LoadingState/LoadingIndicator");
    ASSERT_NE(indicator.Get(), nullptr);
    EXPECT_TRUE(card->PreviewImage()->Image()->GetSprite() == nullptr && indicator->ActiveInHierarchy());
    Rt().RunFor(2);
    EXPECT_NE(card->PreviewImage()->Image()->GetSprite(), nullptr);
    // The list keeps the card; its dots go with the wait.
    EXPECT_EQ(indicator.Get(), nullptr);
}

TEST_F(AddonsListPageTests, ANeverScrolledListMakesTheCardsThatFillItsWindowAndOneMore) {
    AddAddons(20);
    auto page = OpenAddonsList();
    Step(60);
    app::AddonsListScrollRect& list = ListOf(*page);
    const float window = list.ScrollRect()->GetRectTransform().GetScreenRect().Height;
    size_t inWindow = 0;
    for (const auto& card : list.CardsInUse())
        inWindow +=
            card->Transform()->GetScreenRect().Y < list.ScrollRect()->GetRectTransform().GetScreenRect().Bottom();
    EXPECT_GT(window, 0);
    EXPECT_EQ(list.CardCount(), inWindow + 1) << "one card beyond the window's bottom edge";
}

// Cards read their data one at a time: while the last card's query is open, the list makes no
// other card, however long the end of the list stays in view.
TEST_F(AddonsListPageTests, TheListMakesNoCardWhileTheLastCardsDataIsStillLoading) {
    AddAddons(3);
    auto page = OpenAddonsList();  // its first id page is read at once
    app::AddonsListScrollRect& list = ListOf(*page);
    {
        test::ScopedReaderHold slowDisk(Catalog(), 1000);
        ScrollToEnd(list, 0.9);
        EXPECT_EQ(list.CardCount(), 1u) << "the first card's data is still on its way";
        ScrollToEnd(list, 0.6);
        EXPECT_EQ(list.CardCount(), 2u) << "the second card came after the first one's data";
    }
    ScrollToEnd(list, 2);
    EXPECT_THAT(CardNames(list), ElementsAreArray(Names(3)));
    EXPECT_EQ(log.Count(), 0u);
}

// A tap opens the add-on page of that card at once; from the start of the list's move-out, the
// list takes no more taps.
TEST_F(AddonsListPageTests, ATappedCardOpensItsAddonPageAndTheCoveredListTakesNoMoreTaps) {
    engine::Random::Seed(7);
    const std::vector<int> ids = AddAddons(3);
    auto page = OpenAddonsList();
    app::AddonsListScrollRect& list = ListOf(*page);
    ScrollToEnd(list, 1);
    ASSERT_EQ(list.CardCount(), 3u);
    auto centre = [](const std::shared_ptr<app::AddonsListCard>& card) {
        engine::ScreenRect r = card->Transform()->GetScreenRect();
        return engine::Vector2{r.X + r.Width / 2, r.Y + r.Height / 2};
    };
    const auto second = *std::next(list.CardsInUse().begin());
    const auto third = *std::next(list.CardsInUse().begin(), 2);

    Tap(centre(second));
    ASSERT_EQ(Stack().Count(), 2u);
    auto* addon = dynamic_cast<app::AddonPage*>(std::prev(Stack().end())->get());
    ASSERT_NE(addon, nullptr);
    EXPECT_EQ(addon->AddonId(), ids[1]);

    Tap(centre(third));
    EXPECT_EQ(Stack().Count(), 2u);
    Rt().RunFor(1);
    EXPECT_EQ(addon->ElementsContainer()->HeaderText()->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "Add-on 2");
}

// Only the names near the window follow a change of language at once; the others keep their text
// and reload it in the new language when they come near.
TEST_F(AddonsListPageTests, NamesNearTheWindowFollowTheLanguageAndFarOnesWhenTheyComeNear) {
    AddAddons(40);
    auto page = OpenAddonsList();
    app::AddonsListScrollRect& list = ListOf(*page);
    ScrollToEnd(list, 4);
    ASSERT_EQ(list.CardCount(), 40u);
    EXPECT_LT(engine::LocalizationSettings::OnSelectedLocaleChanged().ListenerCount(), 30u)
        << "far names do not listen to the language";

    engine::LocalizationSettings::SetSelectedLocale(engine::Locale("ru"));
    Step(3);
    std::vector<std::string> names = CardNames(list);
    EXPECT_EQ(names.back(), "Аддон 40");
    EXPECT_EQ(names.front(), "Add-on 1");

    list.ScrollRect()->SetVerticalNormalizedPosition(1);
    Step(3);
    EXPECT_EQ(CardNames(list).front(), "Аддон 1");
}

// Cards go back to the pool when a list is cleared; a reused card shows nothing of the add-on it
// showed before -- not while its own data loads, and not when its own data never comes.
TEST_F(AddonsListPageTests, AReusedCardNeverShowsItsPreviousAddon) {
    const std::vector<int> ids = AddAddons(2);
    auto page = OpenAddonsList();
    app::AddonsListScrollRect& list = ListOf(*page);
    ScrollToEnd(list, 2.5);
    ASSERT_THAT(CardNames(list), ElementsAreArray(Names(2)));
    ASSERT_NE(list.CardsInUse().front()->ElementsContainer()->PreviewImage()->Image()->GetSprite(), nullptr);

    struct Case {
        const char* name;
        int addonId;
        const char* shownName;
    } cases[] = {{"its own add-on", ids[1], "Add-on 2"}, {"an add-on the catalog does not have", 999, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.ToBaseState();
        EXPECT_EQ(cardPool->FreeCount(), 2u);
        list.AddAddons({c.addonId});
        Step(2);
        ASSERT_EQ(list.CardCount(), 1u);
        EXPECT_EQ(cardCreator->CreatedCount(), 2u) << "the card comes from the pool";
        app::AddonsListCardElementsContainer& card = *list.CardsInUse().front()->ElementsContainer();
        EXPECT_THAT(CardNames(list), ElementsAreArray({std::string(c.shownName)}));
        EXPECT_EQ(card.PreviewImage()->Image()->GetSprite(), nullptr);
        EXPECT_TRUE(card.PreviewImage()->LoadingState()->ActiveSelf());
    }
}

// A card's query that ends after its card is gone leaves every widget alone: the container
// destroyed with a closed page, or one already back in the pool.
TEST_F(AddonsListPageTests, ACardQueryThatEndsAfterItsCardIsGoneChangesNothing) {
    const std::vector<int> ids = AddAddons(1);
    HookAddonReads();
    const std::filesystem::path copies = std::filesystem::path(app::FolderToSave::FolderPath()) / "v2/addons";
    {
        SCOPED_TRACE("the page is closed");
        auto page = OpenAddonsList();  // its first id page is read at once
        bool closed = false;
        // The next row read is the first card's query, in the coming frame.
        onAddonRead = [&] {
            if (closed) return;
            closed = true;
            Stack().HideLast();
            page->Dispose();
        };
        Step();
        ASSERT_TRUE(closed) << "the card query ran";
        Rt().RunFor(3);
        EXPECT_FALSE(std::filesystem::exists(copies)) << "no picture was ever loaded";
        EXPECT_EQ(cardPool->FreeCount(), 0u) << "cards go with their page, not back to the pool";
    }
    {
        SCOPED_TRACE("the card goes back to the pool");
        auto card = std::make_shared<app::AddonsListCard>(ids[0]);
        app::AddonsListCardElementsContainer* pooled = card->ElementsContainer();
        bool disposed = false;
        onAddonRead = [&] {
            if (disposed) return;
            disposed = true;
            card->Dispose();
        };
        engine::Task<> load = card->LoadPreviewAddonData();
        ASSERT_TRUE(disposed);
        Await(load);
        Rt().RunFor(3);
        EXPECT_EQ(cardPool->FreeCount(), 1u);
        EXPECT_EQ(pooled->AddonNameText()->LocalizationId(), -1);
        EXPECT_EQ(pooled->AddonNameText()->GetGameObject().GetComponent<engine::Text>()->GetText(), "");
        EXPECT_FALSE(pooled->PreviewImage()->IsLoading());
        EXPECT_FALSE(std::filesystem::exists(copies));
    }
    onAddonRead = nullptr;
    EXPECT_EQ(log.Count(), 0u);
}

// A view of twenty million rounds that yields no row: on its own it would end, long after the
// budget a statement has.
std::string EndlessView(const std::string& name, const std::string& columns) {
    return "CREATE VIEW " + name +
           " AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000000) SELECT " + columns +
           " FROM n WHERE i < 0";
}

size_t StoppedQueries(const test::LogCapture& log, const std::string& table) {
    size_t stopped = 0;
    for (const engine::LogEntry& entry : log.Entries(engine::LogLevel::Exception))
        stopped += entry.Text.find("stopped after") != std::string::npos &&
                   entry.Text.find("FROM " + table) != std::string::npos;
    return stopped;
}

// A catalog whose texts or add-ons are a view whose query never ends: the list's queries run on
// the main thread, so each is stopped at its budget and fails as any failing query does (logged
// and reported); the list shows what it could read, and the app goes on. A list that could read
// no add-on at all says so.
TEST_F(AddonsListPageTests, AQueryThatNeverEndsIsStoppedAndTheListGoesOn) {
    AddAddons(2);
    // A computed id: with "i AS id", the library would see at once that "id = 3" and "i < 0" leave
    // no row, and skip the query.
    std::string texts = "0 - i AS id";
    for (const char* code : {"en", "fr", "de", "id", "pl", "pt", "ru", "es", "it", "tr", "uk"})
        texts += std::string(", '' AS ") + code + "_locale";
    writer->Run("DROP TABLE localization");
    writer->Run(EndlessView("localization", texts));
    auto names = OpenAddonsList();
    ScrollToEnd(ListOf(*names), 1);
    EXPECT_EQ(ListOf(*names).CardCount(), 2u);
    EXPECT_THAT(CardNames(ListOf(*names)), testing::Each(""));
    EXPECT_GE(StoppedQueries(log, "localization"), 2u);
    auto failedLookShown = [](app::AddonsListPage& page) {
        engine::Text* text = page.ElementsContainer()->FailedText();
        return text && text->GetGameObject().ActiveInHierarchy();
    };
    EXPECT_FALSE(failedLookShown(*names)) << "cards without names are still cards";

    writer->Run("DROP TABLE addons");
    writer->Run(EndlessView("addons",
                            "i AS id, i AS addon_name_localization_id, '' AS preview_image_key, "
                            "i AS descrtiption_localization_id, '' AS versions"));
    auto ids = OpenAddonsList();
    ScrollToEnd(ListOf(*ids), 1);
    EXPECT_TRUE(ListOf(*ids).DataSource().empty());
    EXPECT_EQ(StoppedQueries(log, "addons"), 1u);
    EXPECT_TRUE(failedLookShown(*ids));
}

}  // namespace

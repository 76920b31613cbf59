#include <gmock/gmock.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "test/app/lists/ListsFixture.h"

namespace {

using testing::ElementsAreArray;

struct FavoritesCase {
    int favorites;
    std::vector<size_t> requestsAtCard;  // cards in the list each time it asked for more ids
    bool messageShown;
};

class FavoritesPagingTests : public test::ListsFixture, public testing::WithParamInterface<FavoritesCase> {};

// The favourites come from the saved data five at a time, like the catalog's ids; with none at
// all the page says so instead.
TEST_P(FavoritesPagingTests, EveryFavouriteShowsOnceAndTheMessageOnlyWhenThereIsNone) {
    const FavoritesCase& c = GetParam();
    const std::vector<int> ids = AddAddons(14);
    std::vector<std::string> expected;
    for (int i = 0; i < c.favorites; ++i) {
        MakeFavorite(ids[static_cast<size_t>(i)]);
        expected.push_back("Add-on " + std::to_string(i + 1));
    }
    auto page = OpenFavorites();
    app::AddonsListScrollRect& list = ListOf(*page);
    std::vector<size_t> requests;
    list.OnAllAddonsIdAdded.Subscribe([&] { requests.push_back(list.CardCount()); });

    ScrollToEnd(list, 3);
    EXPECT_THAT(requests, ElementsAreArray(c.requestsAtCard));
    EXPECT_THAT(CardNames(list), ElementsAreArray(expected));
    EXPECT_EQ(page->ElementsContainer()->HasNoFavoritesText()->GetGameObject().ActiveSelf(), c.messageShown);
    EXPECT_EQ(log.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SavedData, FavoritesPagingTests,
                         testing::Values(FavoritesCase{0, {}, true}, FavoritesCase{3, {2}, false},
                                         FavoritesCase{12, {4, 9, 11}, false}));

class FavoriteAddonsListPageTests : public test::ListsFixture {};

// The remove button of a favourite's card, as a person taps it; null when it does not show.
engine::Button* RemoveButtonOf(const app::AddonsListScrollRect& list, const std::string& name) {
    for (const auto& card : list.CardsInUse()) {
        app::AddonsListCardElementsContainer& container = *card->ElementsContainer();
        if (container.AddonNameText()->GetGameObject().GetComponent<engine::Text>()->GetText() != name) continue;
        engine::Button* remove = container.RemoveButton();
        return remove && remove->GetGameObject().ActiveInHierarchy() ? remove : nullptr;
    }
    return nullptr;
}

// Seven favourites, two pages of ids: a card removed from the first page goes at once, stays gone
// on the next visit, and the second page still brings every favourite after it. Removing the last
// card shows the message. Each removal is confirmed; the add-ons list shows no remove button.
TEST_F(FavoriteAddonsListPageTests, ARemovedCardGoesFromTheListAndFromTheFavourites) {
    for (int id : AddAddons(7)) MakeFavorite(id);
    auto page = OpenFavorites();
    app::AddonsListScrollRect& list = ListOf(*page);
    ASSERT_TRUE(Rt().RunUntil([&] { return list.CardCount() >= 2; }, 1));
    ASSERT_NE(RemoveButtonOf(list, "Add-on 2"), nullptr);
    RemoveButtonOf(list, "Add-on 2")->OnClick.Invoke();
    Step(2);
    ScrollToEnd(list, 3);
    const std::vector<std::string> rest = {"Add-on 1", "Add-on 3", "Add-on 4", "Add-on 5", "Add-on 6", "Add-on 7"};
    EXPECT_THAT(CardNames(list), ElementsAreArray(rest));
    Stack().HideLast();
    Rt().RunFor(1);

    page = OpenFavorites();
    app::AddonsListScrollRect& again = ListOf(*page);
    ScrollToEnd(again, 3);
    EXPECT_THAT(CardNames(again), ElementsAreArray(rest)) << "the removal was stored";
    engine::GameObject& message = page->ElementsContainer()->HasNoFavoritesText()->GetGameObject();
    for (const std::string& name : rest) {
        ASSERT_NE(RemoveButtonOf(again, name), nullptr) << name;
        EXPECT_FALSE(message.ActiveSelf());
        RemoveButtonOf(again, name)->OnClick.Invoke();
        Step(3);
    }
    EXPECT_EQ(again.CardCount(), 0u);
    EXPECT_TRUE(message.ActiveSelf());
    Stack().HideLast();
    Rt().RunFor(1);

    MakeFavorite(1);
    auto catalog = OpenAddonsList();
    ScrollToEnd(ListOf(*catalog), 1);
    EXPECT_EQ(RemoveButtonOf(ListOf(*catalog), "Add-on 1"), nullptr);
    // Every removal is confirmed by a system message (which the log records), and nothing else.
    EXPECT_EQ(log.Entries(engine::LogLevel::Info).size(), rest.size() + 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Removed from your favourites."));
    EXPECT_EQ(log.Entries().size(), rest.size() + 1);
}

// The first load is read while the page is closed: nothing is added and the message stays hidden.
TEST_F(FavoriteAddonsListPageTests, ClosingThePageDuringTheFirstLoadAddsNothingAndShowsNoMessage) {
    for (int id : AddAddons(3)) MakeFavorite(id);
    app::DataBaseCommandExecuter& saved = *app::DataBaseExecuters::Instance().SavedDataCommandExecuter();
    Await(saved.ExecuteNonQuery(app::StringCommand("ALTER TABLE favorite_addons RENAME TO favorite_rows")));
    Await(saved.ExecuteNonQuery(
        app::StringCommand("CREATE VIEW favorite_addons AS SELECT * FROM favorite_rows WHERE read_hook(addon_id)")));

    auto page = std::make_shared<app::FavoriteAddonsListPage>(Stack());
    app::FavoriteAddonsListPageElementsContainer* container = page->ElementsContainer();
    app::AddonsListScrollRect& list = *container->AddonsScrollRect();
    engine::GameObject& message = container->HasNoFavoritesText()->GetGameObject();
    onAddonRead = [&] {
        if (!page->IsDisposed()) page->Dispose();
    };
    page->FillScrollRect();
    EXPECT_TRUE(page->IsDisposed());
    EXPECT_TRUE(list.DataSource().empty());
    EXPECT_FALSE(message.ActiveSelf());
    onAddonRead = nullptr;
    Step(2);
    EXPECT_EQ(log.Count(), 0u);
}

// A failing id load -- the first one, or one the list asked for -- stops the list where it is,
// keeps the message hidden and is logged and reported once, by the load itself.
TEST_F(FavoriteAddonsListPageTests, AFailingLoadStopsTheListAndIsReportedOnce) {
    struct Case {
        const char* name;
        bool failFirstLoad;  // else the second load fails
        size_t cards;
    } cases[] = {{"the first load", true, 0}, {"a load the list asked for", false, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        analytics->Clear();
        app::DataBaseCommandExecuter& saved = *app::DataBaseExecuters::Instance().SavedDataCommandExecuter();
        Await(saved.ExecuteNonQuery(app::StringCommand("DELETE FROM favorite_addons")));
        for (int id : AddAddons(7)) MakeFavorite(id);
        const auto breakFavorites = [&] {
            Await(saved.ExecuteNonQuery(app::StringCommand("ALTER TABLE favorite_addons RENAME TO favorite_rows")));
        };
        if (c.failFirstLoad) breakFavorites();
        auto page = OpenFavorites();
        app::AddonsListScrollRect& list = ListOf(*page);
        if (!c.failFirstLoad) {
            ASSERT_TRUE(Rt().RunUntil([&] { return list.DataSource().size() == 5; }, 1));
            breakFavorites();
        }
        ScrollToEnd(list, 3);
        EXPECT_EQ(list.CardCount(), c.cards);
        EXPECT_FALSE(page->ElementsContainer()->HasNoFavoritesText()->GetGameObject().ActiveSelf());
        EXPECT_EQ(log.Entries(engine::LogLevel::Exception).size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "favorite_addons"));
        EXPECT_FALSE(log.Contains(engine::LogLevel::Exception, "Unobserved task failure"));
        EXPECT_EQ(analytics->Records().size(), 1u);
        Await(saved.ExecuteNonQuery(app::StringCommand("ALTER TABLE favorite_rows RENAME TO favorite_addons")));
        Stack().HideLast();
        Rt().RunFor(1);
    }
}

}  // namespace

// Search as you type on the add-ons list, on the real templates and the shipped interface texts:
// stale queries never show, the results are the list's own cards with a count, cards that stay keep
// their pictures and names mark the words that matched, an empty result says so and offers to
// clear the search, and the back key clears the field before it closes the page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog-builder/SearchIndex.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/InputField.h"
#include "loaders/ImageLoader.h"
#include "store/SearchIndexDataBase.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/SearchInputField.h"

namespace {

using ::testing::ElementsAre;
using State = app::SearchResultsController::State;

class SearchOnTheAddonsListTests : public test::ListsFixture {
protected:
    SearchOnTheAddonsListTests() {
        AddAddons(12);
        catalog::WriteSearchIndex(data.Path() / "catalog.db", data.Path() / "search.db");
        app::SearchIndexDataBase::Instance().Open((data.Path() / "search.db").string());
        page = OpenAddonsList();
        Step(30);
    }
    ~SearchOnTheAddonsListTests() override { app::SearchIndexDataBase::Instance().Close(); }

    app::SearchInputField& Field() { return *page->ElementsContainer()->SearchInputField(); }
    app::SearchResultsController& Search() { return *page->Search(); }
    void Type(const std::string& text) { Field().Field()->SetText(text); }
    // Runs frames until the search has settled and the list has made its cards.
    void Settle() {
        Rt().RunUntil([&] { return Search().GetState() != State::Pending; }, 5);
        ScrollToEnd(ListOf(*page));
    }
    std::string StatusText() { return page->ElementsContainer()->SearchResults().StatusText->CurrentText(); }

    std::shared_ptr<app::AddonsListPage> page;
};

TEST_F(SearchOnTheAddonsListTests, AQueryMadeStaleByTheNextKeystrokeNeverShowsItsResults) {
    Type("add-on 1");   // 1, 10, 11, 12 ...
    Type("add-on 12");  // ... in the same frame: the first query is still on its worker
    EXPECT_EQ(Search().GetState(), State::Pending);
    Settle();
    EXPECT_EQ(Search().ShownQuery(), "add-on 12");
    EXPECT_THAT(CardNames(ListOf(*page)), ElementsAre("Add-on 12"));
    EXPECT_EQ(StatusText(), "Add-ons found: 1");
    EXPECT_TRUE(log.Entries(engine::LogLevel::Error).empty());
    EXPECT_TRUE(log.Entries(engine::LogLevel::Exception).empty());
}

TEST_F(SearchOnTheAddonsListTests, ResultsAreTheListsOwnCardsPagedFiveAtATimeWithTheirCount) {
    Type("ADD");
    Settle();
    EXPECT_EQ(ListOf(*page).CardCount(), 12u);
    EXPECT_EQ(Search().ShownCount(), 12);
    EXPECT_EQ(StatusText(), "Add-ons found: 12");
    // A tap on a result opens its add-on page, as on the list.
    const int first = ListOf(*page).CardsInUse().front()->AddonId();
    ListOf(*page).OnCardClick.Invoke(first);
    Step(30);
    EXPECT_EQ(Stack().Count(), 2u);
}

// The next keystroke keeps the cards its results share at the front -- their pictures shown,
// never the loading look again -- and every name marks the words the query met.
TEST_F(SearchOnTheAddonsListTests, ACardThatStaysKeepsItsPictureAndNamesMarkTheWordsThatMatched) {
    Type("add");
    Settle();
    ASSERT_EQ(ListOf(*page).CardCount(), 12u);
    std::vector<const app::AddonsListCard*> before;
    for (const auto& card : ListOf(*page).CardsInUse()) before.push_back(card.get());
    ASSERT_TRUE(Rt().RunUntil(
        [&] {
            for (const auto& card : ListOf(*page).CardsInUse())
                if (!card->ElementsContainer()->PreviewImage()->Image()->GetSprite()) return false;
            return true;
        },
        5));

    Type("add-on 1");  // 1, 10, 11, 12: the first card stays, the second on go
    Rt().RunUntil([&] { return Search().GetState() == State::Showing && Search().ShownQuery() == "add-on 1"; }, 5);
    const auto& cards = ListOf(*page).CardsInUse();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front().get(), before.front());
    EXPECT_NE(cards.front()->ElementsContainer()->PreviewImage()->Image()->GetSprite(), nullptr);
    Settle();
    EXPECT_THAT(CardNames(ListOf(*page)), ElementsAre("Add-on 1", "Add-on 10", "Add-on 11", "Add-on 12"));
    const std::string add = "<b><color=#3F8F3A>Add</color></b>", on = "<b><color=#3F8F3A>on</color></b>";
    EXPECT_EQ(CardNames(ListOf(*page), true)[1], add + "-" + on + " <b><color=#3F8F3A>10</color></b>");

    Type("");  // the catalog's own list: no marks
    Step(30);
    ScrollToEnd(ListOf(*page));
    EXPECT_EQ(CardNames(ListOf(*page), true).front(), "Add-on 1");
}

TEST_F(SearchOnTheAddonsListTests, NothingFoundOffersToClearTheSearchAndBackClearsTheFieldFirst) {
    const app::SearchResultsController::Widgets& widgets = page->ElementsContainer()->SearchResults();
    for (const char* leave : {"the empty state's button", "back"}) {
        SCOPED_TRACE(leave);
        Type("\"zzz");
        Settle();
        EXPECT_EQ(ListOf(*page).CardCount(), 0u);
        EXPECT_TRUE(widgets.EmptyState->ActiveSelf());
        EXPECT_EQ(widgets.EmptyStateText->CurrentText(),
                  "Nothing matches “\"zzz”. Check the spelling or type fewer letters.");

        if (leave == std::string("back"))
            page->OnEscapePressed();
        else
            widgets.ClearSearchButton->OnClick.Invoke();
        Step(30);
        ScrollToEnd(ListOf(*page));
        EXPECT_FALSE(Field().HasQuery());
        EXPECT_EQ(Search().GetState(), State::Browsing);
        EXPECT_FALSE(widgets.EmptyState->ActiveSelf());
        EXPECT_EQ(ListOf(*page).CardCount(), 12u) << "the whole catalog again";
        EXPECT_EQ(Stack().Count(), 1u);
    }

    page->OnEscapePressed();
    Step(60);
    EXPECT_EQ(Stack().Count(), 0u);
}

// A search that cannot run -- its index was not prepared at start-up, or a query of it fails --
// says so in the field, which takes no more input, and the list stays the catalog's own: it never
// looks like a search that matched everything. A failed query is reported once.
TEST_F(SearchOnTheAddonsListTests, WithoutItsIndexTheFieldSaysSearchIsUnavailable) {
    struct Case {
        const char* name;
        bool closedBeforeThePageOpens;  // else while the page is open, before the query
        size_t reported;
    } cases[] = {{"the index was never opened", true, 0}, {"a query of the index fails", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        if (c.closedBeforeThePageOpens) {
            app::SearchIndexDataBase::Instance().Close();
            Stack().HideLast();
            Step(60);
            page = OpenAddonsList();
            Step(30);
        } else {
            app::SearchIndexDataBase::Instance().Open((data.Path() / "search.db").string());
            Stack().HideLast();
            Step(60);
            page = OpenAddonsList();
            Step(30);
            app::SearchIndexDataBase::Instance().Close();
            Type("add-on 1");
            Settle();
        }
        engine::InputField& field = *Field().Field();
        auto* hint = field.Placeholder()->GetGameObject().GetComponent<engine::LocalizedTextBinding>();
        EXPECT_EQ(hint->CurrentText(), "Search is unavailable");
        EXPECT_FALSE(Field().HasQuery());
        Field().Focus();
        EXPECT_FALSE(field.IsFocused()) << "the field takes no input";
        Type("add-on 12");
        Settle();
        EXPECT_FALSE(Search().IsSearching()) << "a query it cannot run changes nothing";
        EXPECT_EQ(ListOf(*page).CardCount(), 12u) << "the whole catalog, as the catalog";
        EXPECT_FALSE(page->ElementsContainer()->SearchResults().StatusText->GetGameObject().ActiveSelf());
        EXPECT_EQ(log.Entries(engine::LogLevel::Exception).size(), c.reported);
    }
}

}  // namespace

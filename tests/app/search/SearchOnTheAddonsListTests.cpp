// Search as you type on the add-ons list, on the real templates and the shipped interface texts:
// stale queries never show, the results are the list's own cards with a count, an empty result
// says so, and the back key clears the field before it closes the page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalog-builder/SearchIndex.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/InputField.h"
#include "store/SearchIndexDataBase.h"
#include "test/app/lists/ListsFixture.h"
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

TEST_F(SearchOnTheAddonsListTests, NothingFoundSaysSoAndBackClearsTheFieldBeforeItClosesThePage) {
    Type("\"zzz");
    Settle();
    EXPECT_EQ(ListOf(*page).CardCount(), 0u);
    auto* empty = page->ElementsContainer()->SearchResults().EmptyState;
    EXPECT_TRUE(empty->ActiveSelf());
    EXPECT_EQ(page->ElementsContainer()->SearchResults().EmptyStateText->CurrentText(),
              "Nothing matches “\"zzz”. Check the spelling or type fewer letters.");

    page->OnEscapePressed();
    Step(30);
    ScrollToEnd(ListOf(*page));
    EXPECT_FALSE(Field().HasQuery());
    EXPECT_EQ(Search().GetState(), State::Browsing);
    EXPECT_FALSE(empty->ActiveSelf());
    EXPECT_EQ(ListOf(*page).CardCount(), 12u) << "the whole catalog again";
    EXPECT_EQ(Stack().Count(), 1u);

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

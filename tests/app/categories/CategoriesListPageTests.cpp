#include <gmock/gmock.h>

#include "engine/platform/Random.h"
#include "engine/ui/ToggleGroup.h"
#include "loaders/ImageLoader.h"
#include "test/app/categories/CategoriesFixture.h"

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

std::vector<std::string> AddonNames(int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back("Add-on " + std::to_string(i));
    return names;
}

struct RowCase {
    const char* name;
    std::optional<int> parent;
    std::vector<std::string> categories;  // the row, in order
    std::vector<int> chosen;              // the card switched on when the cards arrive
    std::vector<std::string> addons;      // the add-ons list of the chosen category
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class CategoriesListRowTests : public test::CategoriesFixture, public testing::WithParamInterface<RowCase> {};

// The row holds the parent's direct subcategories (every category without a parent); the first
// card is chosen as the cards arrive, and one id load for its category fills the add-ons list.
TEST_P(CategoriesListRowTests, TheRowListsTheCategoriesAndTheFirstOneShowsItsAddons) {
    const RowCase& c = GetParam();
    AddCategoryTree();
    auto page = std::make_shared<app::CategoriesListPage>(c.parent, Stack());
    app::CategoriesListDynamicScrollRect& row = RowOf(*page);
    app::AddonsListScrollRect& list = *page->ElementsContainer()->AddonsScrollRect();
    std::vector<int> chosen;
    row.OnCardClick.Subscribe([&](int id) { chosen.push_back(id); });
    page->FillCategoryScrollRect();
    Stack().ShowLast(page);

    EXPECT_THAT(chosen, ElementsAreArray(c.chosen));
    EXPECT_EQ(list.DataSource().size(), std::min<size_t>(c.addons.size(), 5)) << "one page of ids, once";
    ScrollToEnd(list, 2);
    EXPECT_THAT(CategoryNames(row), ElementsAreArray(c.categories));
    EXPECT_THAT(ChosenCategories(row), ElementsAreArray(c.chosen));
    EXPECT_THAT(CardNames(list), ElementsAreArray(c.addons));
    EXPECT_EQ(log.Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, CategoriesListRowTests,
    testing::Values(
        RowCase{
            "no parent", std::nullopt, {"Blocks", "Mobs", "Maps", "Stone", "Wood", "Marble"}, {1}, AddonNames(1, 7)},
        RowCase{"a parent with two children", 1, {"Stone", "Wood"}, {4}, AddonNames(11, 12)},
        RowCase{"a child with a child of its own", 4, {"Marble"}, {6}, AddonNames(13, 13)},
        RowCase{"a category without children", 3, {}, {}, {}}),
    [](const auto& test) {
        std::string name = test.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class CategoriesListPageTests : public test::CategoriesFixture {};

// A tap on another card replaces the list with that category's add-ons; switching on the card
// that is on already raises nothing.
TEST_F(CategoriesListPageTests, ChoosingAnotherCategoryReplacesTheAddonsList) {
    AddCategoryTree();
    auto page = OpenCategories(std::nullopt);
    app::CategoriesListDynamicScrollRect& row = RowOf(*page);
    app::AddonsListScrollRect& list = ListOf(*page);
    ScrollToEnd(list, 2);
    ASSERT_THAT(CardNames(list), ElementsAreArray(AddonNames(1, 7)));
    std::vector<int> chosen;
    row.OnCardClick.Subscribe([&](int id) { chosen.push_back(id); });

    Tap(CentreOf(*CardOf(row, 2)->Transform()));
    EXPECT_THAT(chosen, ElementsAreArray({2}));
    EXPECT_THAT(ChosenCategories(row), ElementsAreArray({2}));
    ScrollToEnd(list, 2);
    EXPECT_THAT(CardNames(list), ElementsAreArray(AddonNames(8, 9)));

    CardOf(row, 2)->SetIsOn(true);
    EXPECT_THAT(chosen, ElementsAreArray({2})) << "the toggle did not change";
    EXPECT_EQ(log.Count(), 0u);
}

// The user chooses another category while the ids of the first are still being read: that read
// is cancelled and its ids never reach the list, which shows the new category's add-ons only.
TEST_F(CategoriesListPageTests, IdsOfTheCategoryLeftBehindAreDropped) {
    AddCategoryTree();
    HookAddonReads();
    auto page = std::make_shared<app::CategoriesListPage>(std::nullopt, Stack());
    bool switched = false;
    onAddonRead = [&] {
        if (switched || !page->IsLoadingAddons()) return;
        switched = true;
        CardOf(RowOf(*page), 2)->SetIsOn(true);
    };
    page->FillCategoryScrollRect();
    Stack().ShowLast(page);
    ASSERT_TRUE(switched) << "the first category's ids were being read";

    app::AddonsListScrollRect& list = ListOf(*page);
    EXPECT_THAT(list.DataSource(), ElementsAreArray({8, 9}));
    ScrollToEnd(list, 2);
    EXPECT_THAT(CardNames(list), ElementsAreArray(AddonNames(8, 9)));
    EXPECT_THAT(ChosenCategories(RowOf(*page)), ElementsAreArray({2}));
    EXPECT_EQ(log.Count(), 0u);
}

// Closing the page while its loads run changes nothing; the category cards go back to their
// pool, each off, outside any group, without listeners, and empty until reused.
TEST_F(CategoriesListPageTests, ClosingThePageWhileItsLoadsRunChangesNothing) {
    AddCategoryTree();
    HookAddonReads();
    struct Case {
        const char* name;
        bool duringTheNextIds;  // else while the pictures of the first cards load
    } cases[] = {{"while the pictures load", false}, {"while the next ids are read", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = OpenCategories(std::nullopt);
        app::AddonsListScrollRect& list = ListOf(*page);
        bool closed = false;
        auto close = [&] {
            closed = true;
            Stack().HideLast();
            page->Dispose();
        };
        if (c.duringTheNextIds) {
            std::vector<size_t> idsAfterTheLoad;
            onAddonRead = [&] {
                if (!closed && page->IsLoadingAddons()) close();
            };
            // Runs after the page's own handler, which has read the next ids by then.
            list.OnAllAddonsIdAdded.Subscribe([&] { idsAfterTheLoad.push_back(list.DataSource().size()); });
            // As ScrollToEnd, up to the frame that closes the page and destroys the list.
            for (int frame = 0; frame < 60 && !closed; ++frame) {
                list.ScrollRect()->SetVerticalNormalizedPosition(0);
                Step();
            }
            EXPECT_THAT(idsAfterTheLoad, ElementsAreArray({5u})) << "the next ids were dropped";
        } else {
            close();
        }
        ASSERT_TRUE(closed);
        onAddonRead = nullptr;
        Rt().RunFor(3);
        EXPECT_TRUE(Stack().IsEmpty());
        EXPECT_EQ(categoryCardPool->FreeCount(), 6u);
    }
    EXPECT_EQ(categoryCardCreator->CreatedCount(), 6u) << "the second page reused the first page's cards";

    std::vector<app::CategoriesListCardElementsContainer*> free;
    for (size_t i = 0; i < 6; ++i) free.push_back(&categoryCardPool->GetFree());
    for (app::CategoriesListCardElementsContainer* card : free) {
        engine::Toggle& toggle = *card->OnCardButtonToggle();
        EXPECT_FALSE(toggle.IsOn());
        EXPECT_EQ(toggle.Group(), nullptr);
        EXPECT_EQ(toggle.OnValueChanged.ListenerCount(), 0u);
        EXPECT_EQ(card->CategoryNameText()->LocalizationId(), -1);
        EXPECT_EQ(TextOf(card->CategoryNameText()), "");
        EXPECT_TRUE(card->PreviewImage()->LoadingState()->ActiveSelf());
        EXPECT_FALSE(card->PreviewImage()->IsLoading());
        card->SetFree();
    }
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CategoriesListPageTests, ATappedAddonCardOpensItsAddonPage) {
    engine::Random::Seed(7);
    AddCategoryTree();
    auto page = OpenCategories(1);
    app::AddonsListScrollRect& list = ListOf(*page);
    ScrollToEnd(list, 2);
    ASSERT_EQ(list.CardCount(), 2u);

    Tap(CentreOf(*list.CardsInUse().back()->Transform()));
    ASSERT_EQ(Stack().Count(), 2u);
    auto* addon = dynamic_cast<app::AddonPage*>(std::prev(Stack().end())->get());
    ASSERT_NE(addon, nullptr);
    EXPECT_EQ(addon->AddonId(), list.CardsInUse().back()->AddonId());
    EXPECT_EQ(log.Count(), 0u);
}

}  // namespace

/*
 * Opens add-on pages over a small test catalog and checks what they show, store and log. Each test
 * first writes its rows and pictures, then creates a page, starts its load and shows it on the
 * page stack, and runs frames until the data has arrived. Results are read from the widgets in the
 * page's elements container, from the favourites store, or from the captured log and analytics.
 * Rows must be written before the load starts, because the page gets its content from that query.
 * Tests that watch the load itself drive the frames by hand.
 */
#include <gmock/gmock.h>

#include "engine/text/TextMarkup.h"
#include "engine/ui/Text.h"
#include "loaders/ImageLoader.h"
#include "scene/templates/PageTemplates.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "test/app/lists/ListsFixture.h"
#include "test/support/AnalyticsCapture.h"
#include "ui/pages/MessageBoxCreator.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"
#include "ui/widgets/PageDots.h"

namespace {

using testing::ElementsAreArray;

// Besides opening pages, the fixture supplies the message box creator, which the tests of the
// versions button depend on.
class AddonPageTests : public test::ListsFixture {
protected:
    AddonPageTests() {
        engine::GameObject::Create("Boxes").AddComponent<app::MessageBoxCreator>(
            app::PageTemplates::MessageBox(app::AnimationSettings{}));
    }
    // Starts the load before showing the page, then runs one second so that the data and the
    // opening are done on return. A test that needs to see the frames in between has to build the
    // page itself.
    std::shared_ptr<app::AddonPage> OpenPage(int id) {
        auto page = std::make_shared<app::AddonPage>(id, Stack());
        page->LoadAndSetAddonData();
        Stack().ShowLast(page);
        Rt().RunFor(1);
        return page;
    }
    // Asks the store through a new query, so the answer does not depend on what the toggle shows.
    bool IsFavorite(int id) { return Await(app::FavoriteAddonsFromDB().IsAddonFavorite(id)); }

    static std::string TextOf(app::LocalizedFromDBText* text) {
        return text->GetGameObject().GetComponent<engine::Text>()->GetText();
    }
};

// Under the description the page names the add-on's category, its file's size and its versions;
// a fact the catalog does not give leaves no empty row (nor an empty block when none is given).
TEST_F(AddonPageTests, TheFactsShowTheCategoryTheFileSizeAndTheVersionsThatTheCatalogGives) {
    // The first add-on gets a category, a file and versions; the second gets none of them and
    // stands for the empty case.
    const std::vector<int> ids = AddAddons(2);
    writer->AddCategory(7, writer->AddText({{"en", "Worlds"}}), std::nullopt, std::nullopt);
    writer->Link(ids[0], {7});
    Package("v2/files/a1.addon", 400, 400);
    writer->AddFile(ids[0], "v2/files/a1.addon");
    writer->Run("UPDATE addons SET versions = '1.20, 1.21' WHERE id = " + std::to_string(ids[0]));
    const auto valueOf = [](engine::GameObject& facts, const char* row) -> std::string {
        engine::GameObject* fact = facts.Find(row);
        // A missing or inactive row gives a readable mismatch instead of a null dereference.
        if (!fact || !fact->ActiveSelf()) return "(hidden)";
        return fact->Find("Value")->GetComponent<engine::Text>()->GetText();
    };

    auto page = OpenPage(ids[0]);
    engine::GameObject& facts = *page->ElementsContainer()->GetGameObject().Find("PageScrollRect/Content/AddonFacts");
    EXPECT_TRUE(facts.ActiveSelf());
    EXPECT_EQ(valueOf(facts, "CategoryFact"), "Worlds");
    const auto bytes = std::filesystem::file_size(assets.Path() / "v2/files/a1.addon");
    // The size is rounded up to whole units of 1000 bytes: 1000 bytes give "1 KB" and 1001 give "2
    // KB".
    EXPECT_EQ(valueOf(facts, "SizeFact"), std::to_string((bytes + 999) / 1000) + " KB");
    EXPECT_EQ(valueOf(facts, "VersionsFact"), "1.20, 1.21");
    Stack().HideLast();
    Rt().RunFor(1);

    page = OpenPage(ids[1]);
    // With no fact at all the block itself is inactive, not just its rows.
    EXPECT_FALSE(page->ElementsContainer()->GetGameObject().Find("PageScrollRect/Content/AddonFacts")->ActiveSelf());
    EXPECT_THAT(log.Entries(engine::LogLevel::Exception), testing::IsEmpty());
}

// The page shows the add-on's name and description once its query is back, and makes one
// screenshot loader per frame, in key order, each loading its own picture.
TEST_F(AddonPageTests, ItShowsTheNameTheDescriptionAndOneScreenshotPerFrameInKeyOrder) {
    const int id = AddAddons(1)[0];
    std::vector<std::string> keys;
    for (int i = 1; i <= 6; ++i) {
        keys.push_back("v2/scr/a1/" + std::to_string(i) + ".png");
        Package(keys.back(), 64, 36);
    }
    // Empties the whole table, so the strip can hold only the six keys added next.
    writer->Run("DELETE FROM addon_images");
    writer->AddImages(id, keys);

    // OpenPage would run a full second and pass the frames that are counted below.
    auto page = std::make_shared<app::AddonPage>(id, Stack());
    page->LoadAndSetAddonData();
    Stack().ShowLast(page);
    app::AddonPageElementsContainer& container = *page->ElementsContainer();
    // The screenshot keys are read on a worker thread: the data arrives in a later frame.
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->IsLoading(); }, 1));
    EXPECT_EQ(TextOf(container.HeaderText()), "Add-on 1");
    EXPECT_EQ(TextOf(container.DescriptionText()), "About add-on 1");

    engine::RectTransform& strip = *container.ImagesScrollRect()->ScrollRect()->ScrollRect()->Content();
    std::vector<size_t> perFrame;
    for (int frame = 0; frame < 8; ++frame) {
        // The count is taken before each step. The first entry is already 1 because one loader
        // exists by the time loading ends, and the repeated 6 at the end shows that no further
        // loaders are made.
        perFrame.push_back(strip.ChildCount());
        Step();
    }
    EXPECT_THAT(perFrame, ElementsAreArray<size_t>({1, 2, 3, 4, 5, 6, 6, 6}));

    Rt().RunFor(2);
    std::vector<std::string> shown;
    for (size_t i = 0; i < strip.ChildCount(); ++i) {
        auto* screenshot = strip.GetChild(i).GetGameObject().GetComponent<app::ImageLoader>();
        // A picture that has not loaded becomes an empty string, so the comparison fails at its
        // position instead of crashing.
        shown.push_back(screenshot->Image()->GetSprite() ? screenshot->Image()->GetSprite()->Key : "");
    }
    EXPECT_THAT(shown, ElementsAreArray(keys));
}

// Dots under the strip tell how many screenshots there are and which one shows.
TEST_F(AddonPageTests, PageDotsFollowTheScreenshotStrip) {
    const int id = AddAddons(1)[0];
    std::vector<std::string> keys;
    for (int i = 1; i <= 4; ++i) {
        keys.push_back("v2/scr/a1/" + std::to_string(i) + ".png");
        Package(keys.back(), 64, 36);
    }
    writer->Run("DELETE FROM addon_images");
    writer->AddImages(id, keys);
    auto page = OpenPage(id);
    auto* dots = page->ElementsContainer()
                     ->GetGameObject()
                     .Find("PageScrollRect/Content/ScreenshotDots")
                     ->GetComponent<app::PageDots>();
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->DotCount(), 4);
    EXPECT_EQ(dots->CurrentDot(), 0);
    // Children and dots both count from zero, so this moves to the third of the four screenshots.
    page->ElementsContainer()->ImagesScrollRect()->ScrollRect()->SetChild(2);
    Step(2);
    EXPECT_EQ(dots->CurrentDot(), 2);
    // The strip sits above the dots, which sit above the description's heading.
    const engine::ScreenRect row = engine::RectTransform::Of(dots->GetGameObject()).GetScreenRect();
    const engine::ScreenRect strip =
        engine::RectTransform::Of(page->ElementsContainer()->ImagesScrollRect()->GetGameObject()).GetScreenRect();
    // Screen Y grows downwards here: the row's top must be at or below the strip's bottom edge.
    EXPECT_GE(row.Y, strip.Y + strip.Height);
}

// No add-on is written, so the query for 999 comes back without a row. The failure must still end
// the loading state, and it must be logged and reported exactly once.
TEST_F(AddonPageTests, AnAddonTheCatalogDoesNotHaveLeavesThePageEmptyAndIsLogged) {
    auto page = std::make_shared<app::AddonPage>(999, Stack());
    page->LoadAndSetAddonData();
    Stack().ShowLast(page);
    Step(3);
    app::AddonPageElementsContainer& container = *page->ElementsContainer();
    EXPECT_EQ(TextOf(container.HeaderText()), "");
    EXPECT_EQ(container.ImagesScrollRect()->ScrollRect()->ScrollRect()->Content()->ChildCount(), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "Данных не оказалось"));
    EXPECT_EQ(log.Entries(engine::LogLevel::Exception).size(), 1u) << "logged once";
    EXPECT_EQ(analytics->Count(test::RecordingAnalytics::RecordKind::UnhandledException), 1u) << "reported once";
    EXPECT_FALSE(page->IsLoading());
}

// Closed while its add-on query runs, the page lets the answer go: the stored favourite is not
// read into the toggle, nothing is logged or reported, and the load does not keep the page.
TEST_F(AddonPageTests, ClosedWhileItsDataLoadsItTouchesNothingReportsNothingAndIsFreed) {
    const int id = AddAddons(1)[0];
    MakeFavorite(id);
    // The hook lets the test act in the middle of the add-on query, a moment that stepping frames
    // could not hit reliably.
    HookAddonReads();
    auto page = std::make_shared<app::AddonPage>(id, Stack());
    Stack().ShowLast(page);
    Step();
    // The toggle may be destroyed along with its page, so it is held through a Ref that is tested
    // before use.
    engine::Ref<engine::Toggle> toggle(page->ElementsContainer()->FavoriteButton());
    bool closed = false;
    onAddonRead = [&] {
        // The hook can run for more than one read, and the page must be hidden and disposed only
        // once.
        if (closed) return;
        closed = true;
        Stack().HideLast();
        page->Dispose();
    };
    // The load starts only now, after the page is shown and the hook is set, so the closing falls
    // inside this query.
    page->LoadAndSetAddonData();
    Step();
    ASSERT_TRUE(closed) << "the add-on query ran";
    EXPECT_FALSE(page->IsLoading());
    EXPECT_FALSE(toggle && toggle->IsOn()) << "the stored favourite was not shown";
    EXPECT_FALSE(page->OnFavoriteButtonChanged.HasListeners()) << "the toggle's changes are not stored";
    // The hook captures the page by reference and owns no share of it. After the reset, the weak
    // pointer can expire only if the stack and the load have let go as well.
    std::weak_ptr<app::AddonPage> weak = page;
    page.reset();
    Rt().RunFor(1);
    EXPECT_TRUE(weak.expired()) << "nothing keeps the closed page";
    EXPECT_TRUE(log.Entries(engine::LogLevel::Exception).empty());
    EXPECT_TRUE(analytics->Records().empty());
    EXPECT_TRUE(IsFavorite(id)) << "the stored state is left alone";
}

TEST_F(AddonPageTests, ItsBackButtonClosesIt) {
    const int id = AddAddons(1)[0];
    auto page = std::make_shared<app::AddonPage>(id, Stack());
    page->LoadAndSetAddonData();
    Stack().ShowLast(page);
    Step();
    page->ElementsContainer()->BackButton()->Press();
    // The stack is empty as soon as the button is pressed, while disposal is checked only after a
    // second of frames.
    EXPECT_TRUE(Stack().IsEmpty());
    Rt().RunFor(1);
    EXPECT_TRUE(page->IsDisposed());
}

// The toggle shows the stored state; from then on each change is stored at once, in order.
TEST_F(AddonPageTests, TheFavouriteToggleShowsTheStoredStateAndStoresEachChange) {
    const std::vector<int> ids = AddAddons(2);
    MakeFavorite(ids[1]);
    // One add-on starts as a favourite and the other does not, so both directions of the toggle
    // are covered.
    for (int id : ids) {
        SCOPED_TRACE(id);
        auto page = OpenPage(id);
        engine::Toggle& toggle = *page->ElementsContainer()->FavoriteButton();
        const bool stored = id == ids[1];
        EXPECT_EQ(toggle.IsOn(), stored);
        EXPECT_EQ(IsFavorite(id), stored) << "showing the stored state writes nothing";
        toggle.SetIsOn(!stored);
        Step();
        EXPECT_EQ(IsFavorite(id), !stored);
        // Two changes without a frame between them. For the stored favourite the store holds false
        // here, then receives true and false; if the writes swapped places, true would remain and
        // the check below would fail.
        toggle.SetIsOn(stored);
        toggle.SetIsOn(!stored);
        Step();
        EXPECT_EQ(IsFavorite(id), !stored) << "quick changes are written in their order";
        Stack().HideLast();
        Rt().RunFor(1);
    }
    EXPECT_THAT(log.Entries(engine::LogLevel::Exception), testing::IsEmpty());
}

// Only an add-on that lists versions has the button; it shows them in a message box.
TEST_F(AddonPageTests, TheVersionsButtonShowsTheListedVersionsAndOnlyWhenThereAreSome) {
    // This add-on gets id 1 and lists no versions, which makes it the case with the hidden button.
    AddAddons(1);
    const int name = writer->AddText({{"en", "Versioned"}});
    const int versioned =
        writer->AddAddon(name, "v2/addons/a1/icon.png", writer->AddText({{"en", "About it"}}), "1.20 to 1.21");
    writer->AddImages(versioned, {"v2/addons/a1/icon.png"});
    auto plain = OpenPage(1);
    EXPECT_FALSE(plain->ElementsContainer()->SupportedVersionsButton()->GetGameObject().ActiveSelf());
    Stack().HideLast();
    Rt().RunFor(1);

    auto page = OpenPage(versioned);
    engine::Button& button = *page->ElementsContainer()->SupportedVersionsButton();
    ASSERT_TRUE(button.GetGameObject().ActiveSelf());
    button.Press();
    Rt().RunFor(1);
    // The box opens on the page's own local stack, not on the stack that holds the page.
    ASSERT_EQ(page->LocalPageStack().Count(), 1u);
    auto* box = dynamic_cast<app::MessageBox*>(page->LocalPageStack().Last().get());
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(box->Text()->CurrentText(), testing::HasSubstr("1.20 to 1.21"));
}

// A catalog text keeps its <b> and <i> pairs and shows every other tag as written: a name of
// <size=20000> is drawn at the page's own size, and versions set into the box's bold cannot
// close it early or leave a tag open after it.
TEST_F(AddonPageTests, CatalogTextsKeepTheirEmphasisAndShowOtherMarkupAsWritten) {
    // Each text carries a different hazard: the name a complete size pair, the description a
    // foreign color pair, a stray closing tag and an unclosed one, and the versions a closing tag
    // that could end the box's own bold.
    const int name = writer->AddText({{"en", "<size=20000>W</size>"}});
    const int description = writer->AddText({{"en", "A <b>bold</b> word, <color=#FF0000>red</color> </b><i>open"}});
    const int id = writer->AddAddon(name, "v2/addons/a1/icon.png", description, "1.20</b> <size=300%>1.21");
    writer->AddImages(id, {"v2/addons/a1/icon.png"});
    auto page = OpenPage(id);
    app::AddonPageElementsContainer& container = *page->ElementsContainer();

    struct Shown {
        std::string Plain;
        std::vector<std::string> Bold;  // the spans in bold
        bool OneSize = true;            // every span at the widget's own size
    };
    auto shown = [](const engine::Text& text) {
        // Parsing the final string with the widget's own settings shows which tags take effect as
        // markup and which are left as plain characters.
        const engine::ParsedText parsed = engine::ParseMarkup(text.GetText(), text.Settings());
        Shown result{parsed.Plain, {}, true};
        for (const engine::TextSpan& span : parsed.Spans) {
            // A widget that is bold by its settings would make every span bold, so only bold added
            // by markup is collected.
            if (span.Bold && !text.Settings().Bold) result.Bold.push_back(span.Text);
            // One span with another size or color is enough to turn this false for the whole text.
            result.OneSize = result.OneSize && span.SizeScale == 1 && span.SpanColor == text.Settings().TextColor;
        }
        return result;
    };
    const Shown header = shown(*container.HeaderText()->GetGameObject().GetComponent<engine::Text>());
    EXPECT_EQ(header.Plain, "<size=20000>W</size>");
    EXPECT_TRUE(header.OneSize);
    const Shown about = shown(*container.DescriptionText()->GetGameObject().GetComponent<engine::Text>());
    // Only the matched bold pair disappears from the plain text; the color tags, the lone closing
    // tag and the unclosed italic tag remain readable.
    EXPECT_EQ(about.Plain, "A bold word, <color=#FF0000>red</color> </b><i>open");
    EXPECT_THAT(about.Bold, testing::ElementsAre("bold"));
    EXPECT_TRUE(about.OneSize);

    container.SupportedVersionsButton()->Press();
    Rt().RunFor(1);
    auto* box = dynamic_cast<app::MessageBox*>(page->LocalPageStack().Last().get());
    ASSERT_NE(box, nullptr);
    const engine::Text& boxText = *box->Text()->GetGameObject().GetComponent<engine::Text>();
    const Shown versions = shown(boxText);
    EXPECT_THAT(versions.Plain, testing::EndsWith("1.20</b> <size=300%>1.21"));
    ASSERT_FALSE(versions.Bold.empty());
    // If the tag inside the versions had closed the box's bold, the last bold span would end at
    // "1.20" instead of holding the whole string.
    EXPECT_EQ(versions.Bold.back(), "1.20</b> <size=300%>1.21") << "all of it in the box's bold";
    EXPECT_TRUE(versions.OneSize);
}

}  // namespace

/*
 * Checks how the main page stack, a page's local stack of overlays and the back key work together,
 * by comparing the journal the test pages write with an expected order of events. A test typically
 * shows pages, lets the fades end with Settle(), empties the journal with Take(), then does one
 * thing and compares. Start events are written during the call that causes them, so they can be
 * read before a frame runs, while a hidden page's dispose entry comes after its hide has ended.
 */
#include <gmock/gmock.h>

#include "engine/core/Exceptions.h"
#include "engine/runtime/Runtime.h"
#include "test/app/pages/PageTestScene.h"

namespace {

using test::Journal;
using test::TestPage;
using testing::ElementsAre;
using testing::IsEmpty;

class PageStackTests : public test::PageSceneFixture {
protected:
    // Lists names from the bottom of the stack to the top. The cast is unchecked and holds because
    // these tests put nothing but TestPage objects on the main stack.
    static std::vector<std::string> Names(const app::SimplePageStack& stack) {
        std::vector<std::string> names;
        for (const auto& page : stack) names.push_back(static_cast<const TestPage&>(*page).Name());
        return names;
    }
    // Asking for the container builds one if the page has none, so this can create an object as
    // well as find it. The page must not be disposed, as it then returns null.
    static engine::GameObject& ObjectOf(TestPage& page) { return page.ElementsContainer()->GetGameObject(); }
    static bool TakesTaps(TestPage& page) { return engine::CanvasGroup::BlocksRaycastsInHierarchy(ObjectOf(page)); }
};

TEST_F(PageStackTests, ShowingOnAnEmptyStackMovesNothingOut) {
    auto a = ShowPage("A");
    EXPECT_THAT(Take(), ElementsAre("A.show start"));
    EXPECT_TRUE(a->IsInStack());
    EXPECT_TRUE(TakesTaps(*a));
}

TEST_F(PageStackTests, ShowingOverAPageMovesTheLowerOneOutBeforeTheNewOneShows) {
    auto a = ShowPage("A");
    Settle();
    Take();

    auto b = ShowPage("B");
    EXPECT_THAT(Take(), ElementsAre("A.move-out start", "B.show start"));
    EXPECT_FALSE(TakesTaps(*a)) << "input goes off as the move-out starts";
    EXPECT_TRUE(ObjectOf(*a).ActiveSelf()) << "still fading out";
    Settle();
    EXPECT_FALSE(ObjectOf(*a).ActiveSelf()) << "inactive once the move-out has ended";
    EXPECT_TRUE(a->IsInStack());
    EXPECT_THAT(Names(Stack()), ElementsAre("A", "B"));
}

TEST_F(PageStackTests, HidingTheTopPageStartsItsHideBeforeTheLowerPageMovesInAndDisposesItWhenTheHideEnds) {
    auto a = ShowPage("A");
    auto b = ShowPage("B");
    Settle();
    Take();
    // The Ref turns false once its object is destroyed. The test drops its own shared pointer to
    // B, so that the weak one expires when the framework lets go of the page.
    engine::Ref<engine::GameObject> bObject(ObjectOf(*b));
    std::weak_ptr<TestPage> bAlive = b;
    b.reset();

    Stack().HideLast();
    EXPECT_THAT(Take(), ElementsAre("B.hide start", "A.move-in start"));
    EXPECT_THAT(Names(Stack()), ElementsAre("A"));
    EXPECT_TRUE(ObjectOf(*a).ActiveSelf());
    EXPECT_TRUE(TakesTaps(*a));
    ASSERT_FALSE(bAlive.expired()) << "the page lives on while it hides";
    EXPECT_FALSE(bAlive.lock()->IsInStack());
    EXPECT_FALSE(bAlive.lock()->IsDisposed());

    // A fade takes 0.2 * 60 = 12 frames. Eleven frames stop just short of its end and two more
    // pass it, which ties the dispose to the end of the hide.
    Step(static_cast<int>(test::FadeSeconds * 60) - 1);
    EXPECT_THAT(Take(), IsEmpty()) << "the hide is still running";
    Step(2);
    EXPECT_THAT(Take(), ElementsAre("B.dispose"));
    EXPECT_FALSE(bObject) << "its container is destroyed with it";
    EXPECT_TRUE(bAlive.expired()) << "nothing keeps a disposed page";
}

TEST_F(PageStackTests, HidingTheOnlyPageEmptiesTheStackAndTheBackKeyThenDoesNothing) {
    ShowPage("A");
    Settle();
    Stack().HideLast();
    EXPECT_THAT(Take(), ElementsAre("A.show start", "A.hide start"));
    EXPECT_TRUE(Stack().IsEmpty());
    Settle();
    // HideLast() throws on an empty stack, and an exception logged from an engine callback fails
    // the test in TearDown(), so the key handler has to leave an empty stack alone.
    PressBackKey();
    EXPECT_THAT(Take(), ElementsAre("A.dispose"));
}

TEST_F(PageStackTests, HidingOnAnEmptyStackIsACallerError) {
    EXPECT_THROW(Stack().HideLast(), engine::InvalidOperationException);
    auto a = ShowPage("A");
    app::LocalPageStack& overlays = a->LocalPageStack();
    EXPECT_THROW(overlays.HideLast(), engine::InvalidOperationException);
    EXPECT_THAT(Names(Stack()), ElementsAre("A"));
}

// ---- the back key ------------------------------------------------------------------------------

struct BackKeyCase {
    const char* Name;
    int Overlays;
    Journal Expected;  // what one press starts
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.Name; }

class PageBackKeyTable : public PageStackTests, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(PageBackKeyTable, OnePressActsOnTheTopmostPageOnly) {
    ShowPage("A");
    auto b = ShowPage("B");
    for (int i = 1; i <= GetParam().Overlays; ++i) ShowOverlay(*b, "O" + std::to_string(i));
    Settle();
    Take();

    PressBackKey();
    EXPECT_EQ(Take(), GetParam().Expected);
    // Two overlays leave one and one leaves none. With none the press goes to B, and the max keeps
    // the expected count from becoming -1.
    EXPECT_EQ(b->LocalPageStack().Count(), static_cast<size_t>(std::max(0, GetParam().Overlays - 1)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageBackKeyTable,
    testing::Values(BackKeyCase{"no_overlay_hides_the_top_page", 0, {"B.hide start", "A.move-in start"}},
                    BackKeyCase{"one_overlay_hides_the_overlay", 1, {"O1.hide start"}},
                    BackKeyCase{"two_overlays_hide_the_upper_one", 2, {"O2.hide start"}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(PageStackTests, TheBackKeyIsIgnoredWhileTheTimeScaleIsZero) {
    auto a = ShowPage("A");
    ShowOverlay(*a, "O1");
    ShowPage("B");
    Settle();
    Take();

    Rt().SetTimeScale(0);  // a full-screen ad is up
    PressBackKey();
    PressBackKey();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(Stack().Count(), 2u);

    // Presses made at time scale zero are dropped, not kept for later: had they been queued, more
    // than this one hide would show up below.
    Rt().SetTimeScale(1);
    PressBackKey();
    EXPECT_THAT(Take(), ElementsAre("B.hide start", "A.move-in start"));
}

TEST_F(PageStackTests, TwoBackKeysInOneFrameCountOnce) {
    ShowPage("A");
    ShowPage("B");
    Settle();
    Take();
    // Queued with no frame after it, so both key events are handled in the same Step(). Counted
    // twice, they would hide A as well and leave a count of 0.
    Push(engine::BackKey{});
    PressBackKey();
    EXPECT_THAT(Take(), ElementsAre("B.hide start", "A.move-in start"));
    EXPECT_EQ(Stack().Count(), 1u);
}

// The key and the page's own back (or background) button call the same operation, so the
// container's flag rules both.
struct EscapeFlagCase {
    const char* Name;
    bool Overlay;
    bool ByKey;
    bool HideByEscape;
};

void PrintTo(const EscapeFlagCase& c, std::ostream* os) { *os << c.Name; }

class PageEscapeFlagTable : public PageStackTests, public testing::WithParamInterface<EscapeFlagCase> {};

TEST_P(PageEscapeFlagTable, IsHideByEscapeRulesTheKeyAndTheButtonAlike) {
    const EscapeFlagCase& c = GetParam();
    // Set before a page is shown, because the templates read the flags when they build a
    // container.
    settings.PageHideByEscape = c.HideByEscape;
    settings.OverlayHideByEscape = c.HideByEscape;
    ShowPage("A");
    auto b = ShowPage("B");
    // Stays null in the page cases, which is how the button branch below picks its button.
    std::shared_ptr<test::TestOverlay> overlay = c.Overlay ? ShowOverlay(*b, "O1") : nullptr;
    Settle();
    Take();

    if (c.ByKey)
        PressBackKey();
    else if (overlay)
        overlay->ElementsContainer()->BackgroundButton()->Press();
    else
        b->ElementsContainer()->BackButton()->Press();

    Journal expected;
    if (c.HideByEscape) expected = c.Overlay ? Journal{"O1.hide start"} : Journal{"B.hide start", "A.move-in start"};
    EXPECT_EQ(Take(), expected);
    // The main and local counts are 1 and 0 for page_key_on, 2 and 0 for overlay_key_on, and 2 and
    // 1 for overlay_key_off.
    EXPECT_EQ(Stack().Count(), c.HideByEscape && !c.Overlay ? 1u : 2u);
    EXPECT_EQ(b->LocalPageStack().Count(), c.Overlay && !c.HideByEscape ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageEscapeFlagTable,
                         testing::Values(EscapeFlagCase{"page_key_on", false, true, true},
                                         EscapeFlagCase{"page_key_off", false, true, false},
                                         EscapeFlagCase{"page_button_on", false, false, true},
                                         EscapeFlagCase{"page_button_off", false, false, false},
                                         EscapeFlagCase{"overlay_key_on", true, true, true},
                                         EscapeFlagCase{"overlay_key_off", true, true, false},
                                         EscapeFlagCase{"overlay_button_on", true, false, true},
                                         EscapeFlagCase{"overlay_button_off", true, false, false}),
                         [](const auto& test) { return std::string(test.param.Name); });

// ---- the interstitial after a hide -------------------------------------------------------------

TEST_F(PageStackTests, EveryHideOfAPageThatAsksForItRequestsOneInterstitialBeforeTheLowerPageMovesIn) {
    settings.PageShowInterAdAfterHide = true;
    auto a = ShowPage("A");
    for (const char* name : {"B", "C"}) {
        ShowPage(name);
        Settle();
        Take();
        Stack().HideLast();
        const std::string page = name;
        // Read before a frame runs, so the request is made inside HideLast() itself, between the
        // hide and the move-in.
        EXPECT_THAT(Take(), ElementsAre(page + ".hide start", page + ".inter ad", "A.move-in start"));
        Settle();
        EXPECT_THAT(Take(), ElementsAre(page + ".dispose")) << "no second request at the end of the hide";
    }

    ShowOverlay(*a, "O1");
    Settle();
    Take();
    a->LocalPageStack().HideLast();
    Settle();
    EXPECT_THAT(Take(), ElementsAre("O1.hide start", "O1.dispose")) << "an overlay never asks";
}

TEST_F(PageStackTests, APageWhoseContainerDoesNotAskRequestsNoInterstitial) {
    settings.PageShowInterAdAfterHide = false;
    ShowPage("A");
    Settle();
    Take();
    Stack().HideLast();
    Settle();
    EXPECT_THAT(Take(), ElementsAre("A.hide start", "A.dispose"));
}

// ---- disposal ----------------------------------------------------------------------------------

TEST_F(PageStackTests, DisposingAPageDisposesItsOverlaysBottomFirstWithoutHidingThem) {
    auto a = ShowPage("A");
    auto first = ShowOverlay(*a, "O1");
    auto second = ShowOverlay(*a, "O2");
    Settle();
    Take();
    // Taken before the dispose, because ElementsContainer() returns null afterwards.
    engine::Ref<engine::GameObject> firstObject(first->ElementsContainer()->GetGameObject());
    engine::Ref<engine::GameObject> secondObject(second->ElementsContainer()->GetGameObject());

    a->Dispose();
    // The overlays come first because the base class Dispose() deals with them before TestPage
    // writes its own entry. The missing "hide start" shows that no animation ran.
    EXPECT_THAT(Take(), ElementsAre("O1.dispose", "O2.dispose", "A.dispose"));
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_EQ(a->LocalPageStack().Count(), 2u) << "they stay on the local stack";
    Step();
    EXPECT_FALSE(firstObject);
    EXPECT_FALSE(secondObject);
}

TEST_F(PageStackTests, ADisposedPageMakesNoContainer) {
    auto page = MakePage("A");
    // The page was made but not shown, so it has no container yet, and disposal has to stop the
    // calls below from building one.
    page->Dispose();
    EXPECT_EQ(page->ElementsContainer(), nullptr);
    EXPECT_EQ(page->Transform(), nullptr);
    EXPECT_FALSE(page->HasContainer());
    EXPECT_FALSE(page->IsShowInterAdAfterHide());
    EXPECT_THROW(Stack().ShowLast(page), engine::ArgumentException) << "a page is made for one visit";
    EXPECT_TRUE(Stack().IsEmpty());
}

TEST_F(PageStackTests, AContainerDestroyedFromOutsideIsMadeAndWiredAgainOnTheNextUse) {
    ShowPage("A");
    auto b = ShowPage("B");
    Settle();
    Take();
    engine::Ref<engine::GameObject> first(ObjectOf(*b));
    // B is neither disposed nor taken off the stack here; its Ref to the container simply turns
    // empty.
    engine::GameObject::Destroy(*first);
    Step();
    ASSERT_FALSE(b->HasContainer());

    engine::Ref<engine::GameObject> second(ObjectOf(*b));
    EXPECT_TRUE(second);
    EXPECT_FALSE(first) << "the destroyed container is not handed out again";
    EXPECT_TRUE(b->HasContainer());
    // Tests the second wiring: without a new click handler nothing would hide, and without new
    // journal handlers "B.hide start" would be missing.
    b->ElementsContainer()->BackButton()->Press();
    EXPECT_THAT(Take(), ElementsAre("B.hide start", "A.move-in start"));
}

}  // namespace

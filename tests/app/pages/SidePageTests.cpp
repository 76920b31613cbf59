/*
 * Tests side pages: a panel slides in from one of the four screen edges, can be dragged between
 * two borders and closes on a swipe towards its edge. The tests before the last one build the
 * container alone, with no page around it, and watch the panel's position, its progress and its
 * swipe events. Progress runs from 0 at the hide border to 1 at the show border, and the
 * background's alpha follows it. The last test puts a whole side page on a parent's local stack,
 * where a hiding swipe calls OnEscapePressed() and ends in the page's disposal.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "test/app/pages/PageTestScene.h"
#include "ui/core/SidePageBackground.h"
#include "ui/core/SidePageDraggableElement.h"
#include "ui/core/SidePageElementsContainer.h"
#include "ui/core/SidePagePositionAnimator.h"
#include "ui/core/UISidePage.h"

namespace {

using app::Side;
using engine::Vector2;
using test::Journal;
using testing::ElementsAre;

constexpr float PanelWidth = 600;
constexpr float PanelHeight = 1000;
constexpr float MoveSeconds = 0.1f;  // per axis: a slide lasts twice this

// Sets the duration alone; the other parameters keep their defaults.
app::SideMenuAnimationParameters SlideParameters() {
    app::SideMenuAnimationParameters parameters;
    parameters.AnimationParameters.Duration = MoveSeconds;
    return parameters;
}

// The container of a side page as its template builds it: a full-screen root with the
// background and the panel, the slide animator and the container.
class TestSidePageElementsContainer : public app::SidePageElementsContainer {
public:
    app::SidePageDraggableElement* Panel() const { return _panel.Get(); }
    engine::CanvasGroup* Background() const { return _background.Get(); }
    void SetParts(app::SidePageDraggableElement& panel, engine::CanvasGroup& background) {
        _panel = &panel;
        _background = &background;
    }

private:
    engine::Ref<app::SidePageDraggableElement> _panel;
    engine::Ref<engine::CanvasGroup> _background;
};

// The order of the steps matters: the background and the animator are both given the panel's
// address, so the panel is made first. The container comes last and is handed the finished parts,
// which the tests reach through Panel() and Background().
TestSidePageElementsContainer& BuildSideContainer(engine::GameObject* parent, Side side) {
    auto& root = test::ContainerRoot("TestSidePageElementsContainer", parent);
    auto& panelRt = engine::RectTransform::Create("Panel", root);
    panelRt.SetSizeDelta({PanelWidth, PanelHeight});
    panelRt.GetGameObject().AddComponent<engine::Image>();
    auto& panel = panelRt.GetGameObject().AddComponent<app::SidePageDraggableElement>(side);
    auto& backgroundRt = engine::RectTransform::Create("Background", root);
    backgroundRt.SetAnchors({0, 0}, {1, 1});
    backgroundRt.SetSizeDelta({0, 0});
    // Built after the panel because it needs its address, then put ahead of it among the siblings.
    backgroundRt.GetGameObject().SetAsFirstSibling();
    auto& background = backgroundRt.GetGameObject().AddComponent<engine::CanvasGroup>();
    backgroundRt.GetGameObject().AddComponent<engine::Image>();
    backgroundRt.GetGameObject().AddComponent<app::SidePageBackground>(&panel);
    root.GetGameObject().AddComponent<app::SidePagePositionAnimator>(SlideParameters(), &panel);
    auto& container = root.GetGameObject().AddComponent<TestSidePageElementsContainer>();
    container.SetParts(panel, background);
    return container;
}

class SidePageTests : public test::PageSceneFixture {
protected:
    // The scene goes before the recorders below, which its panels still report to.
    ~SidePageTests() override { runtime.reset(); }

    // A side container on a canvas of its own, shown and settled.
    void MakeShownPanel(Side side) {
        auto& canvas = MakeCanvas("Canvas");
        container = &BuildSideContainer(&canvas.GetGameObject(), side);
        panel = container->Panel();
        // The handlers write into members of this fixture, so they may run only while it exists;
        // the destructor above ends the scene first for that reason.
        panel->OnProgress.Subscribe([this](float p) { progress.push_back(p); });
        panel->OnEndShowSwipe.Subscribe([this] { swipes.push_back("show"); });
        panel->OnEndHideSwipe.Subscribe([this] { swipes.push_back("hide"); });
        container->Animator()->Show();
        Slide();
        // Drops the values reported by the opening slide, so a test sees just those of its own
        // drag.
        progress.clear();
    }
    // Frames for one whole slide.
    void Slide() { Step(static_cast<int>(std::lround(2 * MoveSeconds * 60)) + 1); }
    Vector2 Position() const { return panel->GetRectTransform().LocalPosition(); }
    // Where a press lands on the shown panel, on the screen.
    Vector2 PanelCentreOnScreen() const { return engine::WorldToScreenPoint(panel->GetRectTransform().Position()); }

    // Plain pointers to objects the scene owns. Both are null until a test builds or opens a side
    // container.
    TestSidePageElementsContainer* container = nullptr;
    app::SidePageDraggableElement* panel = nullptr;
    std::vector<float> progress;
    std::vector<std::string> swipes;
};

// ---- borders ----------------------------------------------------------------------------------

struct BorderCase {
    const char* Name;
    Side PanelSide;
    Vector2 Show;
    Vector2 Hide;
};

void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.Name; }

class SidePageBorderTable : public SidePageTests, public testing::WithParamInterface<BorderCase> {};

TEST_P(SidePageBorderTable, TheShownPanelTouchesItsEdgeAndTheHiddenOneLiesJustOutside) {
    MakeShownPanel(GetParam().PanelSide);
    // Positions count from the middle of the screen, so a border is half the screen minus or plus
    // half the panel. Across, that is 540 - 300 = 240 shown and 540 + 300 = 840 hidden; upwards,
    // 960 - 500 = 460 and 960 + 500 = 1460. The side decides the sign.
    EXPECT_EQ(panel->ShowPositionBorder(), GetParam().Show);
    EXPECT_EQ(panel->HidePositionBorder(), GetParam().Hide);
    EXPECT_EQ(Position(), GetParam().Show) << "a finished show leaves the panel at its show border";
}

// A 600 x 1000 panel in the 1080 x 1920 screen.
INSTANTIATE_TEST_SUITE_P(Cases, SidePageBorderTable,
                         testing::Values(BorderCase{"left", Side::Left, {-240, 0}, {-840, 0}},
                                         BorderCase{"right", Side::Right, {240, 0}, {840, 0}},
                                         BorderCase{"top", Side::Top, {0, 460}, {0, 1460}},
                                         BorderCase{"bottom", Side::Bottom, {0, -460}, {0, -1460}}),
                         [](const auto& test) { return std::string(test.param.Name); });

// ---- limits and progress ------------------------------------------------------------------------

struct DragCase {
    const char* Name;
    Side PanelSide;
    Vector2 FingerMove;  // screen, y down
    Vector2 Position;    // local, y up
    float Progress;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.Name; }

class SidePageDragTable : public SidePageTests, public testing::WithParamInterface<DragCase> {};

TEST_P(SidePageDragTable, ADragMovesThePanelAlongItsAxisWithinItsBordersAndReportsTheProgress) {
    const DragCase& c = GetParam();
    MakeShownPanel(c.PanelSide);
    const Vector2 press = PanelCentreOnScreen();
    Press(press);
    Step();
    // The finger gets there in two moves with a frame after each. Both are measured from the press
    // point, so the second gives the whole distance and is not added to the first.
    MoveTo(press + c.FingerMove * 0.5f);
    Step();
    MoveTo(press + c.FingerMove);
    Step();
    EXPECT_EQ(Position(), c.Position);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), c.Progress);
    EXPECT_FLOAT_EQ(container->Background()->Alpha(), c.Progress) << "the background follows";
}

// A left panel starts at -240. Moved by -300 it lies at -540, and its progress is (840 - 540) /
// 600 = 0.5. Moved by -900 it would reach -1140 and is held at -840, progress 0. For the top panel
// a finger move of -500 on the screen raises the local y from 460 to 960, and the 40 sideways are
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, SidePageDragTable,
    testing::Values(DragCase{"left_900_to_the_left_stops_at_the_hide_border", Side::Left, {-900, 0}, {-840, 0}, 0},
                    DragCase{"left_beyond_the_show_border_stops_there", Side::Left, {200, 0}, {-240, 0}, 1},
                    DragCase{"left_300_to_the_left_is_half_way", Side::Left, {-300, 0}, {-540, 0}, 0.5f},
                    DragCase{"left_moves_along_x_only", Side::Left, {-300, -120}, {-540, 0}, 0.5f},
                    DragCase{"right_300_to_the_right_is_half_way", Side::Right, {300, 0}, {540, 0}, 0.5f},
                    DragCase{"right_beyond_the_hide_border_stops_there", Side::Right, {700, 0}, {840, 0}, 0},
                    DragCase{"top_500_up_is_half_way", Side::Top, {40, -500}, {0, 960}, 0.5f},
                    DragCase{"top_beyond_the_show_border_stops_there", Side::Top, {0, 100}, {0, 460}, 1},
                    DragCase{"bottom_500_down_is_half_way", Side::Bottom, {0, 500}, {0, -960}, 0.5f}),
    [](const auto& test) { return std::string(test.param.Name); });

// ---- gestures -----------------------------------------------------------------------------------

struct GestureCase {
    const char* Name;
    Side PanelSide;
    Vector2 Release;  // screen, from the press; the finger first went 100 the hiding way
    const char* Swipe;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.Name; }

class SidePageGestureTable : public SidePageTests, public testing::WithParamInterface<GestureCase> {};

TEST_P(SidePageGestureTable, AReleaseAnyDistanceTheHidingWayIsAHidingGesture) {
    const GestureCase& c = GetParam();
    MakeShownPanel(c.PanelSide);
    // Screen y grows downwards, so the way out is negative for the top panel and positive for the
    // bottom one.
    const Vector2 hidingWay = c.PanelSide == Side::Left    ? Vector2{-100, 0}
                              : c.PanelSide == Side::Right ? Vector2{100, 0}
                              : c.PanelSide == Side::Top   ? Vector2{0, -100}
                                                           : Vector2{0, 100};
    const Vector2 press = PanelCentreOnScreen();
    Press(press);
    Step();
    MoveTo(press + hidingWay);
    Step();
    // The swipe is judged by where the finger ends relative to the press, not by its last
    // movement. Released at -1 after having been at -100, it has just gone 99 to the right and
    // still hides a left panel. An offset of 0 along the axis, as in the straight-down case,
    // counts as showing.
    Release(press + c.Release);
    Step();
    EXPECT_THAT(swipes, ElementsAre(c.Swipe));
}

INSTANTIATE_TEST_SUITE_P(Cases, SidePageGestureTable,
                         testing::Values(GestureCase{"left_one_pixel_left_hides", Side::Left, {-1, 0}, "hide"},
                                         GestureCase{"left_one_pixel_right_shows", Side::Left, {1, 0}, "show"},
                                         GestureCase{"left_straight_down_shows", Side::Left, {0, 300}, "show"},
                                         GestureCase{"right_one_pixel_right_hides", Side::Right, {1, 0}, "hide"},
                                         GestureCase{"right_one_pixel_left_shows", Side::Right, {-1, 0}, "show"},
                                         GestureCase{"top_one_pixel_up_hides", Side::Top, {0, -1}, "hide"},
                                         GestureCase{"top_one_pixel_down_shows", Side::Top, {0, 1}, "show"},
                                         GestureCase{"bottom_one_pixel_down_hides", Side::Bottom, {0, 1}, "hide"},
                                         GestureCase{"bottom_one_pixel_up_shows", Side::Bottom, {0, -1}, "show"}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(SidePageTests, AShowingDragEndSlidesThePanelBackFromWhereItIs) {
    MakeShownPanel(Side::Left);
    // Placed by hand and before the press point is worked out, so that the press lands on the
    // panel where it now is.
    panel->GetRectTransform().SetLocalPosition({-540, 0});  // left half-way by an earlier drag
    const Vector2 press = PanelCentreOnScreen();
    Press(press);
    Step();
    Release(press + Vector2{60, 0});
    Step();
    EXPECT_THAT(swipes, ElementsAre("show"));
    // The drag starts from the panel's own position, not from a border: -540 + 60 = -480, which is
    // a progress of (840 - 480) / 600 = 0.6.
    EXPECT_EQ(Position(), (Vector2{-480, 0})) << "the panel followed the finger";
    EXPECT_FLOAT_EQ(progress.back(), 0.6f);

    // A few frames into the slide the panel must lie strictly between the release point and the
    // show border, so a jump straight to the end would fail here.
    Step(3);
    EXPECT_GT(Position().X, -480);
    EXPECT_LT(Position().X, -240) << "it slides back over the next frames";
    Slide();
    EXPECT_EQ(Position(), (Vector2{-240, 0}));
    EXPECT_FLOAT_EQ(progress.back(), 1);
    EXPECT_FLOAT_EQ(container->Background()->Alpha(), 1);
}

// ---- the slide animations -----------------------------------------------------------------------

TEST_F(SidePageTests, TheBackgroundFollowsThePanelThroughBothSlides) {
    // Built by hand instead of with MakeShownPanel(), because the end handlers have to be in place
    // before the first Show().
    auto& canvas = MakeCanvas("Canvas");
    container = &BuildSideContainer(&canvas.GetGameObject(), Side::Left);
    panel = container->Panel();
    Journal ends;
    container->Animator()->OnShowAnimationEnd.Subscribe([&] { ends.push_back("show end"); });
    // Looks at the draggable state while the end event is being raised, so the text also proves
    // that dragging is allowed again by the time listeners hear of the end.
    container->Animator()->OnHideAnimationEnd.Subscribe(
        [&] { ends.push_back(std::string("hide end, draggable ") + (panel->IsDraggable() ? "again" : "not yet")); });

    container->Animator()->Show();
    EXPECT_TRUE(panel->IsDraggable()) << "it can be dragged while it slides in";
    // Show() puts the panel at the hide border at once, before a frame has run.
    EXPECT_EQ(Position(), panel->HidePositionBorder());
    std::vector<float> alphas;
    // The two axes take 0.1 seconds each, together 0.2 * 60 = 12 frames, and one more makes sure
    // the end has been reached.
    for (int frame = 0; frame < 13; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(container->Background()->Alpha(), panel->Progress()) << "frame " << frame;
        alphas.push_back(container->Background()->Alpha());
    }
    EXPECT_THAT(ends, ElementsAre("show end"));
    EXPECT_FLOAT_EQ(alphas.back(), 1);
    EXPECT_GT(alphas[2], 0);
    EXPECT_LT(alphas[2], 1) << "part-way after a few frames";

    container->Animator()->Hide();
    EXPECT_FALSE(panel->IsDraggable());
    for (int frame = 0; frame < 13; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(container->Background()->Alpha(), panel->Progress()) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(container->Background()->Alpha(), 0);
    EXPECT_EQ(Position(), panel->HidePositionBorder());
    EXPECT_THAT(ends, ElementsAre("show end", "hide end, draggable again"));
}

TEST_F(SidePageTests, DragsDuringAHideAreIgnored) {
    MakeShownPanel(Side::Left);
    container->Animator()->Hide();
    const Vector2 before = Position();
    // The drag handlers are called directly and no frame runs after Hide(), so a changed position
    // or a recorded event could come from the drag alone and not from the animation.
    engine::PointerEventData data;
    data.PressWorldPosition = {300, 960};
    data.WorldPosition = {900, 960};
    panel->OnBeginDrag(data);
    panel->OnDrag(data);
    panel->OnEndDrag(data);
    EXPECT_EQ(Position(), before);
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(swipes.empty());
}

// ---- a side page on its parent's local stack ----------------------------------------------------

class TestSidePage : public app::UISidePage {
public:
    static inline app::ICreation<TestSidePageElementsContainer>* Creator = nullptr;

    explicit TestSidePage(app::UISimplePage& parent, Journal& journal) : UISidePage(parent), _journal(journal) {}

    TestSidePageElementsContainer* ElementsContainer() {
        if (IsDisposed()) return nullptr;
        if (!_elementsContainer) {
            _elementsContainer = &Creator->Create();
            _elementsContainer->SetParent(Parent()->Transform());
            std::weak_ptr<UIBasePage> weak = weak_from_this();
            // Here the swipe takes the place of the button: the panel reports a hiding gesture and
            // the page treats it like the back key. The weak pointer keeps the handler from
            // holding the page alive.
            _elementsContainer->Panel()->OnEndHideSwipe.Subscribe([weak] {
                if (auto page = weak.lock()) page->OnEscapePressed();
            });
            test::RecordStarts(*_elementsContainer->Animator(), "Side", _journal);
        }
        return _elementsContainer.Get();
    }
    // Same order as in the other test pages: base class, journal entry, then the container read
    // from the field, since ElementsContainer() returns null by now.
    void Dispose() override {
        UISidePage::Dispose();
        _journal.push_back("Side.dispose");
        if (auto* c = _elementsContainer.Get()) engine::GameObject::Destroy(c->GetGameObject());
    }

protected:
    app::SidePageElementsContainer* GetSidePageElementsContainer() override { return ElementsContainer(); }

private:
    Journal& _journal;
    engine::Ref<TestSidePageElementsContainer> _elementsContainer;
};

class TestSidePageCreator : public app::BaseCreator<TestSidePageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { TestSidePage::Creator = this; }
    void OnDestroy() override {
        if (TestSidePage::Creator == this) TestSidePage::Creator = nullptr;
    }
};

TEST_F(SidePageTests, AHidingGestureClosesTheSidePageThroughItsParentsLocalStack) {
    // The shared fixture has no creator for side pages, so this one must be added before the side
    // page is shown.
    engine::GameObject::Create("SideCreator")
        .AddComponent<TestSidePageCreator>(engine::Template<TestSidePageElementsContainer>(
            [](engine::GameObject* parent) -> TestSidePageElementsContainer& {
                auto& made = BuildSideContainer(parent, Side::Left);
                // The swipe arrives through OnEscapePressed(), so the container is told to allow
                // hiding that way.
                made.SetIsHideByEscape(true);
                return made;
            }));
    auto a = ShowPage("A");
    auto side = std::make_shared<TestSidePage>(*a, journal);
    a->LocalPageStack().ShowLast(side);
    Slide();
    Take();
    // Lets PanelCentreOnScreen() work on this page's panel, as MakeShownPanel() is not used here.
    panel = side->ElementsContainer()->Panel();
    EXPECT_EQ(side->Transform()->Parent(), a->Transform());

    const Vector2 press = PanelCentreOnScreen();
    Press(press);
    Step();
    // Ends 200 to the left of the press, which is the hiding way for a left panel; the release
    // repeats the same point.
    MoveTo(press + Vector2{-200, 0});
    Step();
    Release(press + Vector2{-200, 0});
    Step();
    // There is no "A.move-in start", because A was not moved out when the side page opened on its
    // local stack.
    EXPECT_THAT(Take(), ElementsAre("Side.hide start"));
    EXPECT_TRUE(a->LocalPageStack().IsEmpty());
    EXPECT_TRUE(Stack().Last() == a) << "the parent page stays";
    // The page left the local stack at the start of the hide, but is disposed only when the slide
    // has ended.
    Slide();
    EXPECT_THAT(Take(), ElementsAre("Side.dispose"));
}

}  // namespace

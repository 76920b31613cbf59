/*
 * Drives the page animators frame by frame against a simulated clock and checks three things:
 * where the page is, whether it is active, and which start and end events came at which
 * millisecond. PageAnimatorTest builds a page inside a 1080 x 1920 canvas; its Record turns events
 * into strings such as "show end @600", and Take hands them over and empties the list. A position
 * animation plays an x tween and then a y tween, so it lasts twice its Duration even when y does
 * not change. The expected frame counts follow from that at 60 frames per second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "test/support/RuntimeFixture.h"
#include "ui/core/OverlayPageAlphaAnimator.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/widgets/OnboardingScreenAnimator.h"

namespace app {
namespace {

using engine::AnimationCurve;
using engine::Vector2;

using test::Frame;

// Notes the object's activity changes, so a test can see a page go inactive and active again.
class ActivityProbe : public engine::Component {
public:
    // Keeps a reference, so the vector must outlive the component; the fixture's destructor sees
    // to that for its own vectors.
    explicit ActivityProbe(std::vector<std::string>& log) : _log(log) {}
    void OnEnable() override { _log.push_back("enabled"); }
    void OnDisable() override { _log.push_back("disabled"); }

private:
    std::vector<std::string>& _log;
};

// The ends are fractions of a size, not pixels: {1, 0} is one width to the right, 1080 here, and
// {0, 1} one height, 1920. The duration applies to each axis, so 0.3 means 0.3 s for x followed by
// 0.3 s for y.
PositionAnimationParameter Move(Vector2 from, Vector2 to, float duration, AnimationCurve x = AnimationCurve::Linear(),
                                AnimationCurve y = AnimationCurve::Linear()) {
    return {{duration, std::move(x), std::move(y)}, from, to};
}

class PageAnimatorTest : public test::RuntimeFixture {
protected:
    // The expected positions in the tests are these sizes multiplied by the fractions given to
    // Move. Canvas and page are equally large, so the same numbers hold for animators that measure
    // in the canvas and for those that measure in the page itself.
    PageAnimatorTest() {
        canvas = &engine::RectTransform::Create("Canvas");
        canvas->SetSizeDelta({1080, 1920});
        page = &engine::RectTransform::Create("Page", *canvas);
        page->SetSizeDelta({1080, 1920});
    }
    // Destroying an animator in mid-animation raises its end event, which writes to `events`, and
    // a probe writes to `activity`. Both vectors die before the base class is destroyed, so the
    // runtime and its objects have to go first, while the vectors still exist.
    ~PageAnimatorTest() override { runtime.reset(); }

    // Every start and end event of `animator`, with the clock time it came at.
    template <typename Animator>
    void Record(Animator& animator) {
        // The inner lambda copies the name, because the reference parameter is gone once `note`
        // returns. The time is rounded to whole milliseconds: 17 frames of 1/60 s are 283.33 ms
        // and are recorded as "@283".
        auto note = [this](const std::string& name) {
            return [this, name] {
                double now = engine::Runtime::Current().Time();
                events.push_back(name + " @" + std::to_string(static_cast<int>(std::lround(now * 1000))));
            };
        };
        animator.OnShowAnimationStart.Subscribe(note("show start"));
        animator.OnShowAnimationEnd.Subscribe(note("show end"));
        animator.OnHideAnimationStart.Subscribe(note("hide start"));
        animator.OnHideAnimationEnd.Subscribe(note("hide end"));
        // The block is discarded at compile time for an animator that does not derive from
        // SimplePageAnimator, so such a type needs no move events to be usable here.
        if constexpr (std::is_base_of_v<SimplePageAnimator, Animator>) {
            animator.OnMoveOutAnimationStart.Subscribe(note("move-out start"));
            animator.OnMoveOutAnimationEnd.Subscribe(note("move-out end"));
            animator.OnMoveInAnimationStart.Subscribe(note("move-in start"));
            animator.OnMoveInAnimationEnd.Subscribe(note("move-in end"));
        }
    }
    // Record subscribes last, so the list holds only events raised by what the test does
    // afterwards.
    SimplePagePositionAnimator& PositionAnimator(SimplePageAnimationParameters parameters) {
        auto& animator = page->GetGameObject().AddComponent<SimplePagePositionAnimator>();
        animator.SetAnimations(std::move(parameters));
        Record(animator);
        return animator;
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) Rt().Step(Frame);
    }
    // Leaves the list empty, so each check sees only the events since the previous Take, and a
    // bare call discards events that do not matter to the test.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    float X() const { return page->LocalPosition().X; }
    float Y() const { return page->LocalPosition().Y; }

    engine::RectTransform* canvas;
    engine::RectTransform* page;
    std::vector<std::string> events;
    std::vector<std::string> activity;
};

TEST_F(PageAnimatorTest, AFreshAnimatorPlaysNothing) {
    auto& animator = PositionAnimator({});
    EXPECT_FALSE(animator.IsNowPlayingAnyAnimation());
    EXPECT_TRUE(Take().empty()) << "the empty sequence it starts with raises no event";
}

TEST_F(PageAnimatorTest, ShowJumpsToTheStartSlidesOnTheXCurveThenSpendsTheYTween) {
    // Fast at first: 3/4 of the way at half time.
    AnimationCurve easeOut{{0, 0, 0, 2}, {0.5f, 0.75f, 1, 1}, {1, 1, 0, 0}};
    SimplePageAnimationParameters parameters;
    parameters.ShowAnimationParameters = Move({1, 0}, {0, 0}, 0.3f, easeOut);
    auto& animator = PositionAnimator(parameters);

    animator.Show();
    EXPECT_FLOAT_EQ(X(), 1080) << "one canvas width to the right";
    EXPECT_EQ(Take(), std::vector<std::string>{"show start @0"});
    EXPECT_TRUE(animator.IsNowPlayingAnyAnimation());
    // Nine frames are 0.15 s, half of the x tween. The curve gives 0.75 there, so a quarter of the
    // way from 1080 to 0 is left: 270.
    RunFrames(9);
    EXPECT_NEAR(X(), 1080 * 0.25f, 0.5f);
    RunFrames(9);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(Take().empty()) << "the y tween still runs";
    // The y tween goes from 0 to 0 but still takes its 0.3 s, 18 frames. After 17 the end must not
    // have come; the one below brings it, at 36 frames or 600 ms in total.
    RunFrames(17);
    EXPECT_TRUE(Take().empty());
    EXPECT_FLOAT_EQ(Y(), 0);
    RunFrames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"show end @600"});
    EXPECT_FALSE(animator.IsNowPlayingAnyAnimation());
}

TEST_F(PageAnimatorTest, MoveInDuringAHalfDoneMoveOutTurnsAroundWithoutAJump) {
    SimplePageAnimationParameters parameters;
    parameters.MoveOutAnimationParameters = Move({0, 0}, {-1, 0}, 0.4f);
    parameters.MoveInAnimationParameters = Move({-1, 0}, {0, 0}, 0.4f);
    auto& animator = PositionAnimator(parameters);
    page->GetGameObject().AddComponent<ActivityProbe>(activity);
    // Drops what adding the probe to an active page may have logged, so that only changes caused
    // by the moves remain.
    activity.clear();

    animator.MoveOut();
    RunFrames(12);  // 0.2 s: half of the x move
    EXPECT_NEAR(X(), -540, 0.5f);
    Take();

    animator.MoveIn();
    // Interrupting the move-out raises its end before the move-in starts, both at the same time.
    // That end also deactivates the page, and the move-in activates it again, which is why the
    // probe sees "disabled" and then "enabled".
    EXPECT_EQ(Take(), (std::vector<std::string>{"move-out end @200", "move-in start @200"}));
    EXPECT_EQ(activity, (std::vector<std::string>{"disabled", "enabled"})) << "deactivated, then active again";
    EXPECT_TRUE(page->GetGameObject().ActiveSelf());
    EXPECT_NEAR(X(), -540, 0.5f) << "no jump to the move-in start";
    RunFrames(12);  // the remaining half: 0.2 s for x
    EXPECT_NEAR(X(), 0, 0.5f);
    // With half of the distance left, each tween takes 0.2 s instead of 0.4 s. The move-in
    // therefore lasts 24 frames from 200 ms and ends at 600 ms; here it is one frame short of
    // that.
    RunFrames(11);
    EXPECT_TRUE(Take().empty());
    RunFrames(1);  // and 0.2 s for y
    EXPECT_EQ(Take(), std::vector<std::string>{"move-in end @600"});
}

TEST_F(PageAnimatorTest, MoveInWhenNothingPlaysStartsFromTheMoveInStart) {
    SimplePageAnimationParameters parameters;
    parameters.MoveInAnimationParameters = Move({-0.5f, 0.25f}, {0, 0}, 0.2f);
    auto& animator = PositionAnimator(parameters);
    // The page starts inactive, as a finished move-out leaves it, and MoveIn has to activate it.
    // Nothing is interrupted here, so the page is placed at the start: -0.5 x 1080 = -540 and 0.25
    // x 1920 = 480.
    page->GetGameObject().SetActive(false);
    animator.MoveIn();
    EXPECT_TRUE(page->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(X(), -540);
    EXPECT_FLOAT_EQ(Y(), 480);
    RunFrames(24);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"move-in start @0", "move-in end @400"}));
}

TEST_F(PageAnimatorTest, MoveOutEndsInactiveAndHideFromWhereThePageIs) {
    SimplePageAnimationParameters parameters;
    parameters.MoveOutAnimationParameters = Move({0, 0}, {0, 1}, 0.1f);
    parameters.HideAnimationParameters = Move({0, 0}, {1, 0}, 0.2f);
    auto& animator = PositionAnimator(parameters);
    page->SetLocalPosition({540, 0});  // half way already: the hide takes half its duration
    animator.Hide();
    EXPECT_FLOAT_EQ(X(), 540) << "a hide does not jump to its start";
    // Half of the distance is left, so the tweens take 0.1 s each rather than 0.2 s: 12 frames for
    // both, ending at 200 ms.
    RunFrames(12);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide start @0", "hide end @200"}));
    EXPECT_TRUE(page->GetGameObject().ActiveSelf()) << "a hide never deactivates";

    // Back to the start of the move-out, so that it runs for its full duration: 0.1 s per tween,
    // 12 frames, from 200 ms to 400 ms.
    page->SetLocalPosition({0, 0});
    animator.MoveOut();
    RunFrames(12);
    EXPECT_FLOAT_EQ(Y(), 1920);
    EXPECT_FALSE(page->GetGameObject().ActiveSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"move-out start @200", "move-out end @400"}));
}

TEST_F(PageAnimatorTest, EveryNewOperationEndsTheOneInProgressFirst) {
    SimplePageAnimationParameters parameters;
    parameters.ShowAnimationParameters = Move({1, 0}, {0, 0}, 0.3f);
    parameters.HideAnimationParameters = Move({0, 0}, {1, 0}, 0.3f);
    auto& animator = PositionAnimator(parameters);
    animator.Show();
    RunFrames(6);
    animator.Hide();
    // The end of the interrupted show comes before the start of the hide, so a listener never has
    // two animations open at once. Both carry 100 ms, the time after six frames.
    EXPECT_EQ(Take(), (std::vector<std::string>{"show start @0", "show end @100", "hide start @100"}));
    animator.Show();
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide end @100", "show start @100"}));
}

TEST_F(PageAnimatorTest, DestroyingTheAnimatorRaisesAPendingEndAndNothingAfterACompletedOne) {
    SimplePageAnimationParameters parameters;
    parameters.HideAnimationParameters = Move({0, 0}, {1, 0}, 0.1f);
    auto& animator = PositionAnimator(parameters);
    animator.Hide();
    RunFrames(12);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide start @0", "hide end @200"}));
    // Destruction is completed within the next frame, so one has to run before the events are
    // checked. After it `page` points to a destroyed object and must not be used until it is
    // assigned again.
    engine::GameObject::Destroy(page->GetGameObject());
    RunFrames(1);
    EXPECT_TRUE(Take().empty()) << "the completed hide is not ended twice";

    // A page destroyed in the middle of its show still hears the show end.
    page = &engine::RectTransform::Create("Other", *canvas);
    parameters.ShowAnimationParameters = Move({1, 0}, {0, 0}, 0.3f);
    auto& other = PositionAnimator(parameters);
    other.Show();
    RunFrames(3);
    Take();
    engine::GameObject::Destroy(page->GetGameObject());
    // The clock goes on from the first half of the test: 12 + 1 + 3 + 1 = 17 frames, or 283 ms.
    RunFrames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"show end @283"}) << "at the end of the frame it was destroyed in";
}

class AlphaAnimatorTest : public PageAnimatorTest {
protected:
    // Reuses the page's group when there is one, so the test reads and sets the same alpha that
    // the animator changes.
    engine::CanvasGroup& Group() {
        auto* group = page->GetGameObject().GetComponent<engine::CanvasGroup>();
        return group ? *group : page->GetGameObject().AddComponent<engine::CanvasGroup>();
    }
    // Each set is start alpha, duration, curve and end alpha: the show goes from 0 to 1 and the
    // hide from 1 to 0. Unlike a slide, a fade is a single tween, so it lasts its duration once.
    static OverlayAnimationParameters Fades(float showDuration, float hideDuration) {
        OverlayAnimationParameters p;
        p.ShowAnimationParameters = {0, showDuration, AnimationCurve::Linear(), 1};
        p.HideAnimationParameters = {1, hideDuration, AnimationCurve::Linear(), 0};
        return p;
    }
};

TEST_F(AlphaAnimatorTest, ShowFadesFromItsStartAlphaAndHideFromWhereItIs) {
    engine::CanvasGroup& group = Group();
    auto& animator = page->GetGameObject().AddComponent<OverlayPageAlphaAnimator>();
    animator.SetAnimations(Fades(0.2f, 0.4f));
    Record(animator);

    animator.Show();
    EXPECT_EQ(group.Alpha(), 0);
    RunFrames(6);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    RunFrames(6);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"show start @0", "show end @200"}));

    // Puts the group half way between the hide's ends, so the hide should need only half of its
    // time and start without a jump to 1.
    group.SetAlpha(0.5f);
    animator.Hide();
    RunFrames(12);  // half the way left: half of 0.4 s
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"hide start @200", "hide end @400"}));
}

TEST_F(AlphaAnimatorTest, FullScreenFadesMoveOutAndInLikeTheSlides) {
    engine::CanvasGroup& group = Group();
    auto& animator = page->GetGameObject().AddComponent<SimplePageAlphaAnimator>();
    animator.SetAnimations(Fades(0.2f, 0.2f));
    Record(animator);

    animator.MoveOut();  // from alpha 1 with the hide parameters
    RunFrames(6);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    animator.MoveIn();  // interrupts: no jump to the start alpha, half of the show's time
    // The alpha is read before another frame runs, so a jump to the show's start value of 0 would
    // be seen here.
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(page->GetGameObject().ActiveSelf());
    RunFrames(6);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"move-out start @0", "move-out end @100", "move-in start @100",
                                                "move-in end @200"}));

    // The previous move-in is complete and the alpha is 1. With nothing to interrupt, the next one
    // starts again at 0, as a slide does from its start position.
    page->GetGameObject().SetActive(false);
    animator.MoveIn();  // nothing playing: from the show's start alpha
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_TRUE(page->GetGameObject().ActiveSelf());
}

// An onboarding screen measures its moves in its own size (here the page's 1080 x 1920) and
// starts them where it is: one that is part of the way there moves for the remaining share of
// Duration, on each of its two tweens. A hide deactivates the screen when it completes.
TEST_F(PageAnimatorTest, AnOnboardingScreenPartOfTheWayThereMovesForProportionallyLessTime) {
    OnboaringScreenAnimationParameters parameters{Move({1, 0}, {0, 0}, 0.4f), Move({0, 0}, {-1, 0}, 0.4f)};
    auto& animator = page->GetGameObject().AddComponent<OnboardingScreenAnimator>(parameters);
    struct Case {
        const char* name;
        bool show;
        Vector2 from;  // fractions of the screen's size
        // For example, three quarters of the way there leaves 0.25 x 0.4 s = 0.1 s per tween, 0.2
        // s for both, which is 12 frames.
        int frames;    // 60 per second; both tweens
    } cases[] = {
        {"hide from its start", false, {0, 0}, 48},
        {"hide from half way", false, {-0.5f, 0}, 24},
        {"hide from three quarters of the way", false, {-0.75f, 0}, 12},
        {"show from its start", true, {1, 0}, 48},
        {"show from a quarter of a width away", true, {0.25f, 0}, 12},
        {"show from where it already is", true, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A completed hide leaves the screen inactive, so each case first restores the state that
        // it expects.
        page->GetGameObject().SetActive(true);
        page->SetLocalPosition({c.from.X * 1080, c.from.Y * 1920});
        if (c.show)
            animator.Show();
        else
            animator.Hide();
        int frames = 0;
        // The limit keeps an animation that never ends from hanging the test; the upper bound on
        // the frames below then fails instead.
        while (animator.IsNowPlayingAnyAnimation() && frames < 200) {
            Rt().Step(Frame);
            ++frames;
        }
        EXPECT_GE(frames, c.frames);
        // One frame more than calculated is accepted, also for the show that has no distance to
        // cover.
        EXPECT_LE(frames, c.frames + 1);
        EXPECT_FLOAT_EQ(X(), c.show ? 0 : -1080);
        EXPECT_EQ(page->GetGameObject().ActiveSelf(), c.show);
    }
}

}  // namespace
}  // namespace app

// A window at rest, played on the manual clock (Runtime::RunOnDemand): frames run only while
// there is work; otherwise the clock sleeps to the next deadline and the frame that ends the
// sleep is one frame long. Everything that waits on the clock must end a sleep at its deadline,
// and nothing else may run frames meanwhile.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NativeMessageBox.h"
#include "engine/ui/Text.h"
#include "test/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

using test::Frame;

Task<> RaiseAfterDelay(double milliseconds, std::shared_ptr<bool> raised) {
    co_await Delay(milliseconds);
    *raised = true;
}

class FramesOnDemandTest : public test::UiFixture {
protected:
    // A fresh runtime with the UI, come to rest after its first frames.
    void Restart() {
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        UISystem::Install(Rt());
        Rt().RunOnDemand(1);
        ASSERT_FALSE(Rt().HasWorkNow());
    }
};

TEST_F(FramesOnDemandTest, TheSleepEndsAtTheEarliestTimerStillPending) {
    Restart();
    std::vector<double> firedAt;
    auto record = [&](WaitOutcome outcome) {
        if (outcome == WaitOutcome::Due) firedAt.push_back(Rt().Time());
    };
    const double now = Rt().Time();
    Rt().AddTimer(now + 0.9, record);
    Rt().AddTimer(now + 0.5, record);
    const uint64_t cancelled = Rt().AddTimer(now + 0.2, record);
    Rt().CancelTimer(cancelled);

    EXPECT_FALSE(Rt().HasWorkNow());
    ASSERT_TRUE(Rt().NextDeadline().has_value());
    EXPECT_DOUBLE_EQ(*Rt().NextDeadline(), now + 0.5);
    const uint64_t frames = Rt().FrameCount();
    Rt().RunOnDemand(0.49);
    EXPECT_EQ(Rt().FrameCount(), frames) << "nothing was due: no frame runs";
    Rt().RunOnDemand(0.02);
    EXPECT_EQ(Rt().FrameCount(), frames + 1);
    ASSERT_EQ(firedAt.size(), 1u);
    EXPECT_NEAR(firedAt[0], now + 0.5, 1e-9) << "the frame runs at the deadline";
    EXPECT_LE(Rt().DeltaTime(), Frame + 1e-9) << "the sleep is no frame time";
    EXPECT_DOUBLE_EQ(*Rt().NextDeadline(), now + 0.9);
}

// Each thing is due `due` seconds after it starts. Before that a window at rest runs no more
// than the frames that start it; at its deadline it wakes, and the time slept counts.
TEST_F(FramesOnDemandTest, EveryTimedThingWakesTheRestingWindowAtItsDeadlineAndNothingSooner) {
    struct Case {
        const char* name;
        double due;
        std::function<std::function<bool()>()> start;
    } cases[] = {
        {"a delay", 0.5,
         []() -> std::function<bool()> {
             auto raised = std::make_shared<bool>(false);
             FireAndForget(RaiseAfterDelay(500, raised));
             return [raised] { return *raised; };
         }},
        {"a tween's delay", 0.5,
         []() -> std::function<bool()> {
             auto value = std::make_shared<float>(0);
             Tween::FromTo(0, 1, 0.25, [value](float v) { *value = v; })->SetDelay(0.5);
             return [value] { return *value > 0; };
         }},
        {"an unscaled tween's delay while the time scale is 0", 0.5,
         []() -> std::function<bool()> {
             Runtime::Current().SetTimeScale(0);
             auto value = std::make_shared<float>(0);
             Tween::FromTo(0, 1, 0.25, [value](float v) { *value = v; })->SetDelay(0.5).SetTime(TweenTime::Unscaled);
             return [value] { return *value > 0; };
         }},
        {"an interval in a sequence", 0.75,
         []() -> std::function<bool()> {
             auto called = std::make_shared<bool>(false);
             auto sequence = Sequence::Create();
             sequence->AppendInterval(0.75).AppendCallback([called] { *called = true; });
             return [called] { return *called; };
         }},
        {"a caret's blink (half a second on, then off)", 0.5,
         []() -> std::function<bool()> {
             auto& box = MakeImage(MakeCanvas("Form"), "Field", {100, 100, 800, 100});
             auto& field = box.GetGameObject().AddComponent<InputField>();
             field.SetTextComponent(
                 &RectTransform::Create("Text", box.GetRectTransform()).GetGameObject().AddComponent<Text>());
             field.ActivateInputField();
             return [] {
                 GameObject* caret = Scene::Current().FindByName("Caret");
                 return caret && !caret->GetComponent<Image>()->Enabled();
             };
         }},
        {"a toast's fade", NativeMessageBox::VisibleSeconds - NativeMessageBox::FadeSeconds,
         []() -> std::function<bool()> {
             NativeMessageBox::Show("Saved");
             return [] { return NativeMessageBox::Current()->Alpha() < 1; };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto done = c.start();
        const uint64_t frames = Rt().FrameCount();
        Rt().RunOnDemand(c.due - 0.05);
        EXPECT_FALSE(done()) << "it came before its time";
        EXPECT_LE(Rt().FrameCount() - frames, 3u) << "frames ran while nothing was due";
        Rt().RunOnDemand(0.05 + 2 * Frame);
        EXPECT_TRUE(done()) << "the window slept through its deadline";
    }
}

// A paused tween waits for nothing on the clock; playing it again, or the time scale coming
// back, wakes the window, and the tween then plays its whole length.
TEST_F(FramesOnDemandTest, APausedTweenRunsNoFramesUntilItPlaysAgain) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> pause, resume;
    } cases[] = {
        {"Pause and Play", [](Tween& t) { t.Pause(); }, [](Tween& t) { t.Play(); }},
        {"the time scale", [](Tween&) { Runtime::Current().SetTimeScale(0); },
         [](Tween&) { Runtime::Current().SetTimeScale(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        float value = 0;
        auto tween = Tween::FromTo(0, 1, 0.5, [&value](float v) { value = v; });
        Rt().RunOnDemand(0.25);
        ASSERT_GT(value, 0.4f);
        ASSERT_LT(value, 0.6f);
        c.pause(*tween);
        Rt().RunOnDemand(3 * Frame);
        const float paused = value;
        const uint64_t frames = Rt().FrameCount();
        Rt().RunOnDemand(10);
        EXPECT_EQ(Rt().FrameCount(), frames) << "a paused tween keeps the window awake";
        EXPECT_EQ(value, paused);
        c.resume(*tween);
        Rt().RunOnDemand(0.2);
        EXPECT_LT(value, 1.0f) << "the pause counted as playing time";
        Rt().RunOnDemand(0.15);
        EXPECT_EQ(value, 1.0f);
    }
}

}  // namespace
}  // namespace engine

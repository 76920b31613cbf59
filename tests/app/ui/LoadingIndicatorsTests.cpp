/*
 * Feeds progress values to loading indicators on a test canvas and checks what they show: a
 * percentage, a fill, a slider value, a turning or pulsing ring, and a row of children that
 * changes order. The text and the bars are read straight after the update call, while the animated
 * ones need frames or running time first. Counts of running tweens and pending timers show that
 * replaced or stopped animations leave nothing going.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "test/engine/ui/UiTestSupport.h"
#include "ui/widgets/HorizontalLoadingElement.h"
#include "ui/widgets/ImageLoadingBar.h"
#include "ui/widgets/LoadingPercentsText.h"
#include "ui/widgets/RoundingLoadingElement.h"
#include "ui/widgets/SliderLoadingBar.h"
#include "ui/widgets/StaticRoundingLoadingElement.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class LoadingIndicatorsTests : public test::UiFixture {
protected:
    LoadingIndicatorsTests() : canvas(MakeCanvas("Canvas")) {}
    RectTransform& canvas;
};

// A text that counts how often its text is set.
class CountingText : public engine::Text {
public:
    // Counts calls that set the same text again as well, which a look at the final text could not
    // reveal.
    void SetText(std::string text) override {
        ++Writes;
        engine::Text::SetText(std::move(text));
    }
    int Writes = 0;
};

struct PercentCase {
    const char* Name;
    std::vector<float> Values;
    const char* Shown;
    int Writes;
};

void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.Name; }

class PercentTable : public LoadingIndicatorsTests, public testing::WithParamInterface<PercentCase> {};

// 0.994 and 0.999 both truncate to 99 and cause one write, where rounding would have shown 100 for
// the second. Going 0.1, 0.2, 0.1 writes three times, since a value is compared only with the one
// shown last. A first 0 is written too, so the starting state must differ from 0%.
TEST_P(PercentTable, ThePercentageIsTruncatedAndWrittenOnlyWhenItChanges) {
    auto& rt = RectTransform::Create("Percents", canvas);
    auto& text = rt.GetGameObject().AddComponent<CountingText>();
    auto& percents = rt.GetGameObject().AddComponent<app::LoadingPercentsText>();
    for (float v : GetParam().Values) percents.UpdateProgress(v);
    EXPECT_EQ(text.GetText(), GetParam().Shown);
    EXPECT_EQ(text.Writes, GetParam().Writes);
}

INSTANTIATE_TEST_SUITE_P(Cases, PercentTable,
                         testing::Values(PercentCase{"first_zero_is_written", {0}, "0%", 1},
                                         PercentCase{"half", {0.5f}, "50%", 1},
                                         PercentCase{"same_percentage_once", {0.994f, 0.999f}, "99%", 1},
                                         PercentCase{"complete", {0.999f, 1.0f}, "100%", 2},
                                         PercentCase{"back_and_forth", {0.1f, 0.2f, 0.1f}, "10%", 3}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(LoadingIndicatorsTests, BarsShowProgressAsFillOrSliderValue) {
    auto& image = RectTransform::Create("Bar", canvas).GetGameObject().AddComponent<engine::Image>();
    image.SetType(engine::Image::ImageType::Filled);
    auto& slider = RectTransform::Create("Slider", canvas).GetGameObject().AddComponent<engine::Slider>();
    std::vector<app::LoadingBar*> bars{&image.GetGameObject().AddComponent<app::ImageLoadingBar>(&image),
                                       &slider.GetGameObject().AddComponent<app::SliderLoadingBar>(&slider)};
    // Both bars are driven through their common base with no frame in between, so the value must
    // arrive within the call.
    for (auto* bar : bars) bar->UpdateProgress(0.42f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.42f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.42f);
}

class RoundingTests : public LoadingIndicatorsTests {
protected:
    RoundingTests() {
        auto& ring = RectTransform::Create("Ring", canvas);
        image = &ring.GetGameObject().AddComponent<engine::Image>();
        image->SetType(engine::Image::ImageType::Filled);
    }
    engine::Image* image = nullptr;
};

TEST_F(RoundingTests, TheRingTurnsADegreeAFrameAndStartsAtTheMinimumFill) {
    image->GetGameObject().AddComponent<app::RoundingLoadingElement>(image);
    Step(10);
    EXPECT_FLOAT_EQ(image->GetRectTransform().LocalRotation(), 10);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.05f);
}

// The fill runs from 0.05 to 0.85 in half a second, so halfway it stands at 0.05 + 0.8 / 2 = 0.45.
TEST_F(RoundingTests, ProgressEasesTheFillLinearlyAndNeverBelowTheMinimum) {
    auto& ring = image->GetGameObject().AddComponent<app::RoundingLoadingElement>(image);
    Step();
    ring.UpdateProgress(0.85f);
    Step(15);  // a quarter second of half a second
    EXPECT_NEAR(image->FillAmount(), 0.45f, 0.01f);
    ring.UpdateProgress(0.01f);  // replaces the running fill
    // One frame more than half a second lets the new fill end; a tween count of 0 then shows that
    // the replaced one is not still running.
    Step(31);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.05f);
    EXPECT_EQ(engine::Tween::PlayingCount(), 0u);
}

TEST_F(RoundingTests, TheStaticRingPulsesOneLegEveryFillSpeed) {
    image->GetGameObject().AddComponent<app::StaticRoundingLoadingElement>(image);
    std::vector<float> samples;
    Step();  // starts: minimum, then towards the maximum
    // 30 frames are half a second, one leg, so the samples fall on the turning points.
    for (int i = 0; i < 4; ++i) {
        Step(30);
        samples.push_back(image->FillAmount());
    }
    EXPECT_THAT(samples, testing::Pointwise(testing::FloatNear(0.02f), std::vector<float>{0.8f, 0.05f, 0.8f, 0.05f}));
    // A sample may fall between two legs, so no tween is accepted as well; more than one would
    // mean that legs pile up.
    EXPECT_LE(engine::Tween::PlayingCount(), 1u);
}

// Each turn moves the last child to the front: ABC, CAB, BCA and ABC again. One turn comes with
// the first frame and the next after half a second. Showing the row again also turns it in the
// next frame, without waiting out the half second.
TEST_F(LoadingIndicatorsTests, TheHorizontalElementCyclesItsChildrenWhileShownUntilDestroyed) {
    auto& row = RectTransform::Create("Row", canvas).GetGameObject();
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name, &row);
    auto order = [&] {
        std::string names;
        for (const auto& child : row.Children()) names += child->Name();
        return names;
    };
    row.AddComponent<app::HorizontalLoadingElement>();
    Step();
    EXPECT_EQ(order(), "CAB");
    Rt().RunFor(0.5);
    EXPECT_EQ(order(), "BCA");
    // Hidden, it rests with no timer pending; shown again, it goes on.
    row.SetActive(false);
    Rt().RunFor(2);
    EXPECT_EQ(order(), "BCA");
    EXPECT_EQ(Rt().PendingTimerCount(), 0u);
    row.SetActive(true);
    Step();
    EXPECT_EQ(order(), "ABC");
    Rt().RunFor(0.5);
    EXPECT_EQ(order(), "CAB");
    engine::Component::Destroy(*row.GetComponent<app::HorizontalLoadingElement>());
    // Gives the destruction a frame to take effect before the wait.
    Step();
    Rt().RunFor(2);
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(Rt().PendingTimerCount(), 0u);
}

}  // namespace

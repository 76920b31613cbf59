#include <gmock/gmock.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LanguageScroll.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "test/app/language/LanguageFixture.h"
#include "ui/scrolls/FixedScrollRect.h"

namespace {

using app::LanguageScroll;
using app::LanguageWidgets;
using engine::RectTransform;
using engine::Vector2;

// The strip as the app builds it, centred on the screen: its window is three cells (768) wide
// around (540, 960) and its flags are 266 apart.
class LanguageScrollTests : public test::LanguageFixture {
protected:
    explicit LanguageScrollTests(std::map<std::string, std::string> environment = {})
        : LanguageFixture(std::move(environment)) {
        LanguageWidgets::BuildFlagStrip(*canvas);
        view = &RectTransform::Of(*canvas->GetGameObject().Find("LanguageSelection/LanguageScroll"));
        content = &view->GetChild(0);
        strip = view->GetGameObject().GetComponent<LanguageScroll>();
        snapping = view->GetGameObject().GetComponent<app::FixedScrollRect>();
    }

    void StartStrip() {
        RunUntil([this] { return strip->IsListening(); });
    }

    // How far flag `index` is from the window's centre.
    float OffCentre(int index) const {
        return std::fabs(content->GetChild(static_cast<size_t>(index)).Position().X - view->Position().X);
    }

    static constexpr Vector2 Centre{540, 960};
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    LanguageScroll* strip = nullptr;
    app::FixedScrollRect* snapping = nullptr;
};

class StartedInRussian : public LanguageScrollTests {
protected:
    StartedInRussian() : LanguageScrollTests({{"LANG", "ru_RU.UTF-8"}}) {}
};

TEST_F(StartedInRussian, TheStripHoldsEveryLanguagesFlagInOrderAndRestsOnTheSelectedOneWithoutChoosingIt) {
    StartStrip();
    ASSERT_EQ(content->ChildCount(), engine::AvailableLocales().size());
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        const engine::Locale& locale = engine::AvailableLocales()[i];
        engine::GameObject& flag = content->GetGameObject().GetChild(i);
        const auto* image = flag.Find("Frame/Flag")->GetComponent<engine::Image>();
        ASSERT_NE(image->GetSprite(), nullptr) << locale.Code();
        EXPECT_EQ(image->GetSprite()->Key, FlagKey(locale.Code()));
        EXPECT_EQ(flag.Find("Caption")->GetComponent<engine::Text>()->GetText(), locale.NativeName());
    }
    EXPECT_EQ(snapping->NowChild(), 6);
    EXPECT_NEAR(OffCentre(6), 0, 1e-3);
    Step(5);
    EXPECT_THAT(localeChanges, testing::ElementsAre("ru")) << "only the package's own first selection";
    EXPECT_FALSE(localization.preferences.Store().HasKey(engine::LocalizationPackage::SelectedLocalePreferenceKey))
        << "showing the language is not choosing it";
}

// 860 pixels of finger in 30-pixel steps move the strip 830 (the first step only starts the
// drag): past 80 % of one, two and three flags on the way.
TEST_F(LanguageScrollTests, DraggingAcrossThreeFlagsChangesTheLanguageAtEachFlagBeforeTheRelease) {
    StartStrip();
    localeChanges.clear();
    Press(Centre);
    Step();
    std::vector<std::pair<int, std::string>> changesAtStep;
    for (int step = 1; step <= 29; ++step) {
        const size_t before = localeChanges.size();
        MoveTo(Centre + Vector2{-30.0f * step, 0});
        Step();
        if (localeChanges.size() != before) changesAtStep.push_back({step, localeChanges.back()});
    }
    EXPECT_THAT(changesAtStep,
                testing::ElementsAre(testing::Pair(9, "fr"), testing::Pair(17, "de"), testing::Pair(26, "id")));
    Release(Centre + Vector2{-870, 0});
    Step();
    EXPECT_THAT(localeChanges, testing::ElementsAre("fr", "de", "id", "pl")) << "the release steps once more";
    Step(90);
    EXPECT_NEAR(OffCentre(4), 0, 1e-3);
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), engine::Locale("pl"));
}

TEST_F(LanguageScrollTests, TheArrowsGlideToTheNeighbourAndChooseItsLanguage) {
    StartStrip();
    localeChanges.clear();
    const Vector2 next = engine::WorldToScreenPoint(
        RectTransform::Of(*canvas->GetGameObject().Find("LanguageSelection/NextLanguageButton")).Position());
    Tap(next);
    Tap(next);
    Step(90);
    EXPECT_THAT(localeChanges, testing::ElementsAre("fr", "de"));
    EXPECT_NEAR(OffCentre(2), 0, 1e-3);
}

// A language chosen elsewhere (the Settings page's drop-down) moves the strip to its flag, once,
// without the strip choosing anything itself; during a drag the strip keeps following the finger.
TEST_F(LanguageScrollTests, TheStripFollowsALanguageChosenElsewhereWithoutChoosingAgain) {
    StartStrip();
    localeChanges.clear();
    const auto choose = [](const char* code) { engine::LocalizationSettings::SetSelectedLocale(engine::Locale(code)); };
    const int turkish = engine::IndexOfAvailableLocale(engine::Locale("tr"));
    choose("tr");
    Step(2);
    EXPECT_EQ(snapping->NowChild(), turkish);
    EXPECT_NEAR(OffCentre(turkish), 0, 1e-3);
    EXPECT_THAT(localeChanges, testing::ElementsAre("tr"));

    Press(Centre);
    Step();
    MoveTo(Centre + Vector2{-30, 0});
    Step();
    choose("en");
    Step();
    EXPECT_EQ(snapping->NowChild(), turkish) << "a drag in progress is not taken from the finger";
    Release(Centre + Vector2{-30, 0});
    Step(90);
}

// At the first and the last language the strip shows an end rather than a missing flag: the
// arrow towards the end is dimmed and takes no taps, the other one works; in between both work.
// The chosen flag is drawn in full, its neighbours paler.
TEST_F(LanguageScrollTests, AtAnEndTheArrowTowardsItIsDimmedAndTakesNoTaps) {
    StartStrip();
    engine::GameObject& card = *canvas->GetGameObject().Find("LanguageSelection");
    engine::GameObject& previous = *card.Find("PreviousLanguageButton");
    engine::GameObject& next = *card.Find("NextLanguageButton");
    const auto takesTaps = [](const engine::GameObject& arrow) {
        return engine::CanvasGroup::InteractableInHierarchy(arrow) && engine::CanvasGroup::AlphaInHierarchy(arrow) == 1;
    };
    const auto dimmed = [](const engine::GameObject& arrow) {
        return !engine::CanvasGroup::InteractableInHierarchy(arrow) &&
               engine::CanvasGroup::AlphaInHierarchy(arrow) < 0.5f;
    };
    const int last = static_cast<int>(content->ChildCount()) - 1;
    for (int at : {0, 5, last}) {
        SCOPED_TRACE(at);
        snapping->SetChild(at);
        Step(2);
        EXPECT_TRUE(at == 0 ? dimmed(previous) : takesTaps(previous));
        EXPECT_TRUE(at == last ? dimmed(next) : takesTaps(next));
        const auto alphaOf = [this](int i) {
            return engine::CanvasGroup::AlphaInHierarchy(content->GetGameObject().GetChild(static_cast<size_t>(i)));
        };
        EXPECT_EQ(alphaOf(at), 1);
        for (int beside : {at - 1, at + 1})
            if (beside >= 0 && beside <= last) {
                EXPECT_LT(alphaOf(beside), 0.6f) << beside;
            }
    }

    // A tap on the dimmed arrow at the first language neither moves the strip nor changes it.
    snapping->SetChild(0);
    Step(2);
    localeChanges.clear();
    Tap(engine::WorldToScreenPoint(RectTransform::Of(previous).Position()));
    Step(30);
    EXPECT_TRUE(localeChanges.empty());
    EXPECT_EQ(snapping->NowChild(), 0);
    EXPECT_NEAR(OffCentre(0), 0, 1e-3);
}

TEST_F(LanguageScrollTests, AMissingFlagPictureEndsTheStartUpWithoutListeningAndIsReported) {
    RemovePicture(FlagKey("tr"));
    // The pictures load off the main thread: wait for the failure rather than a count of frames,
    // which a busy machine can run through before the loader gets to the missing file.
    RunUntil([this] { return log.Contains(engine::LogLevel::Exception, "tr.png"); });
    Step(5);
    EXPECT_FALSE(strip->IsListening());
    localeChanges.clear();
    snapping->SetChild(3);
    EXPECT_TRUE(localeChanges.empty()) << "the strip does not choose languages";
}

// As a person sees the strip: every cell is whole or hidden (the window's edges fall between
// cells), the arrows lie beside the window, never over a flag, and every caption -- the
// longest languages' names on two lines -- fits inside its cell. Checked at the first
// language, a middle one and the last.
TEST_F(LanguageScrollTests, CellsAreWholeArrowsBesideThemAndCaptionsFit) {
    StartStrip();
    const engine::ScreenRect window = view->GetScreenRect();
    for (const char* arrow : {"LanguageSelection/PreviousLanguageButton", "LanguageSelection/NextLanguageButton"}) {
        const engine::ScreenRect r = RectTransform::Of(*canvas->GetGameObject().Find(arrow)).GetScreenRect();
        EXPECT_TRUE(r.X + r.Width <= window.X || r.X >= window.X + window.Width) << arrow;
    }
    const int count = static_cast<int>(content->ChildCount());
    for (int at : {0, 5, count - 1}) {
        SCOPED_TRACE(at);
        snapping->SetChild(at);
        Step(2);
        int whole = 0;
        for (int i = 0; i < count; ++i) {
            const engine::ScreenRect cell = content->GetChild(static_cast<size_t>(i)).GetScreenRect();
            const bool inside = cell.X >= window.X - 0.5f && cell.X + cell.Width <= window.X + window.Width + 0.5f;
            const bool outside = cell.X + cell.Width <= window.X + 0.5f || cell.X >= window.X + window.Width - 0.5f;
            EXPECT_TRUE(inside || outside) << "cell " << i << " is cut by the window's edge";
            whole += inside;
        }
        EXPECT_EQ(whole, at == 0 || at == count - 1 ? 2 : 3);
    }
    for (int i = 0; i < count; ++i) {
        const auto* caption =
            content->GetGameObject().GetChild(static_cast<size_t>(i)).Find("Caption")->GetComponent<engine::Text>();
        const auto layout = caption->GetLayout();
        const engine::ScreenRect box = RectTransform::Of(caption->GetGameObject()).GetScreenRect();
        EXPECT_LE(layout->Size().Y, box.Height + 0.5f) << caption->GetText();
        EXPECT_LE(layout->Size().X, box.Width + 0.5f) << caption->GetText();
    }
}

}  // namespace

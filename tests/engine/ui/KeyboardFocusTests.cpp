/*
 * Drives a page of buttons by keyboard and checks the order in which Tab visits them, scrolling to
 * the focused control, pressing it, the focus ring, a focus scope for a box in front, arrow keys
 * and the hover highlight. The fixture builds the page, and its helpers push one focus key per
 * frame and read back the name of the focused control. Clicks are collected by name, and the
 * content's anchored y serves as the scroll offset. Many tests reach a control by counting Tab
 * presses, so adding or moving a control in the fixture shifts those counts.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/ArrowKeyHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::FocusKey;
using engine::RectTransform;
using testing::ElementsAre;

// A page as the app builds them: a header row whose close button sits a little higher than the
// back button, a list of six cards in a scroll view (the last three below its bottom edge), a
// footer button under the list, and controls that Tab must pass by: a disabled one, an inactive
// one, one under a faded-out group, one off the screen and a shade over the whole screen.
class KeyboardFocusTests : public test::UiFixture {
protected:
    KeyboardFocusTests() : canvas(MakeCanvas("Canvas")) {
        Add(canvas, "Shade", {0, 0, 1080, 1920});  // under everything else
        // Close spans y 20 to 140 and Back 40 to 160. They overlap, so they count as one row and
        // are read from left to right: Back comes first although Close starts higher and was added
        // earlier.
        Add(canvas, "Close", {900, 20, 150, 120});
        Add(canvas, "Back", {30, 40, 150, 120});
        auto& view = MakeImage(canvas, "List", {0, 200, 1080, 1200});
        view.GetGameObject().AddComponent<engine::RectMask>();
        auto& made = RectTransform::Create("Content", view.GetRectTransform());
        // Anchored to the view's top edge with the pivot at the top, so an anchored y of 0 shows
        // the start of the list and larger values scroll down. With a content height of 2400 in a
        // view of 1200, the range ends at 1200.
        made.SetAnchors({0, 1}, {1, 1});
        made.SetPivot({0.5f, 1});
        made.SetSizeDelta({0, 2400});
        scroll = &view.GetGameObject().AddComponent<engine::ScrollRect>();
        scroll->SetContent(&made);
        scroll->SetHorizontal(false);
        content = &made;
        // The cards start 400 apart and are 360 high. Card2 ends at 1380, just above the view's
        // bottom edge at 1400, and Card3 starts at 1420, just below it.
        for (int i = 0; i < 6; ++i) Add(made, "Card" + std::to_string(i), {40, 220 + 400.0f * i, 1000, 360});
        Add(canvas, "Footer", {30, 1500, 1020, 150});
        Add(canvas, "Disabled", {30, 1700, 300, 100}).SetInteractable(false);
        Add(canvas, "Inactive", {400, 1700, 300, 100}).GetGameObject().SetActive(false);
        auto& faded = MakeBox(canvas, "Faded", {700, 1700, 300, 100});
        faded.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
        // The button itself is enabled and on the screen; only the zero alpha of the group above
        // it takes it out of the Tab order.
        Add(faded, "UnderFade", {700, 1700, 300, 100});
        // Begins at x 1200, beyond the screen width of 1080.
        Add(canvas, "OffScreen", {1200, 1700, 300, 100});
        Step();
    }

    Button& Add(RectTransform& parent, const std::string& name, engine::ScreenRect at) {
        auto& image = MakeImage(parent, name, at);
        auto& button = image.GetGameObject().AddComponent<Button>();
        // The name is captured by value because the parameter may refer to a temporary, as with
        // the card names, which is gone by the time of a click.
        button.OnClick.Subscribe([this, name] { clicked.push_back(name); });
        return button;
    }

    // Each key gets a frame of its own. Input pushed before this call is handled in the same
    // frame, which the Enter and Space test uses.
    void Key(FocusKey key) {
        Push(engine::KeyFocus{key});
        Step();
    }

    std::string Focused() {
        engine::Selectable* focused = Events().FocusedControl();
        return focused ? focused->GetGameObject().Name() : "(none)";
    }

    std::vector<std::string> TabThrough(FocusKey key, int presses) {
        std::vector<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            Key(key);
            seen.push_back(Focused());
        }
        return seen;
    }

    RectTransform& canvas;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // Names in the order of the clicks, with repeats kept, so a double press shows up as two
    // entries.
    std::vector<std::string> clicked;
};

// Nine controls and ten presses, so the last one shows the wrap. Card5 lies at y 2220 before
// scrolling, far below the footer at 1500, yet it comes first: the list is read as a unit and not
// by the position of its cards.
TEST_F(KeyboardFocusTests, TabReadsTheControlsRowByRowAndTheWholeListBeforeWhatLiesBelowIt) {
    EXPECT_THAT(TabThrough(FocusKey::Next, 10),
                ElementsAre("Back", "Close", "Card0", "Card1", "Card2", "Card3", "Card4", "Card5", "Footer", "Back"))
        << "round at the end";
}

// Nothing is focused at first, so going backwards enters at the end of the order.
TEST_F(KeyboardFocusTests, ShiftTabGoesBackAndStartsFromTheLastControl) {
    EXPECT_THAT(TabThrough(FocusKey::Previous, 3), ElementsAre("Footer", "Card5", "Card4"));
}

TEST_F(KeyboardFocusTests, AFocusedCardBelowTheViewIsScrolledIntoViewAndTheWayBack) {
    // Back, Close and six cards make eight presses.
    for (int i = 0; i < 8; ++i) Key(FocusKey::Next);
    ASSERT_EQ(Focused(), "Card5");
    const engine::ScreenRect view = scroll->GetRectTransform().GetScreenRect();
    const engine::ScreenRect card = Events().FocusedControl()->GetRectTransform().GetScreenRect();
    EXPECT_GE(card.Y, view.Y);
    EXPECT_LE(card.Bottom(), view.Bottom());
    // Card5 ends at 2580 and the view at 1400, so 1180 would just reveal it; the expected offset
    // is the end of the range, 1200.
    EXPECT_NEAR(content->AnchoredPosition().Y, 1200, 0.5f) << "at the list's end, no further";

    for (int i = 0; i < 3; ++i) Key(FocusKey::Next);  // the footer, round to the header
    EXPECT_NEAR(content->AnchoredPosition().Y, 1200, 0.5f) << "controls outside the list leave it alone";
    Key(FocusKey::Next);
    ASSERT_EQ(Focused(), "Card0");
    EXPECT_NEAR(content->AnchoredPosition().Y, 0, 0.5f) << "the first card shown again, the list at its top";
}

TEST_F(KeyboardFocusTests, EnterAndSpacePressTheFocusedControlAndWithoutOneKeepTheirPageMeanings) {
    int submits = 0;
    Events().OnSubmitKey.Subscribe([&] { ++submits; });
    // Enter is only queued here and runs in the same frame as the Space pushed by the next call.
    Push(engine::KeyPress{engine::EditKey::Enter});
    Key(FocusKey::Press);
    EXPECT_EQ(submits, 1) << "Enter with nothing focused submits";
    EXPECT_GT(content->AnchoredPosition().Y, 0) << "Space with nothing focused scrolls the list";
    EXPECT_TRUE(clicked.empty());

    Key(FocusKey::Next);
    Push(engine::KeyPress{engine::EditKey::Enter});
    Key(FocusKey::Press);
    // One entry from Enter and one from Space, both handled in a single frame.
    EXPECT_THAT(clicked, ElementsAre("Back", "Back"));
    EXPECT_EQ(submits, 1) << "Enter on a focused control only presses it";
    EXPECT_FALSE(Events().SubmitKeyPressedThisFrame());
}

TEST_F(KeyboardFocusTests, SpacePressesAFocusedToggleAndAPointerPressHidesTheRing) {
    auto& image = MakeImage(canvas, "Switch", {30, 1800, 200, 100});
    auto& toggle = image.GetGameObject().AddComponent<engine::Toggle>();
    Step();
    // The switch lies below the footer, so it follows the nine controls of the page as the tenth
    // stop.
    for (int i = 0; i < 10; ++i) Key(FocusKey::Next);
    ASSERT_EQ(Focused(), "Switch");
    Key(FocusKey::Press);
    EXPECT_TRUE(toggle.IsOn());

    // The point is inside the back button. The press clears the visible focus but leaves the place
    // in the order, so the next Tab goes to Close and not back to the start.
    Tap({100, 100});
    EXPECT_EQ(Focused(), "(none)") << "the pointer took over";
    EXPECT_THAT(clicked, ElementsAre("Back"));
    Key(FocusKey::Next);
    EXPECT_EQ(Focused(), "Close") << "Tab goes on from the control pressed";
}

TEST_F(KeyboardFocusTests, TheRingFramesTheFocusedControlInItsDarkAndLightBands) {
    // The fills of the ring's dark band and of its light band (the white fills just inside it).
    auto ring = [](engine::Color color) {
        std::vector<engine::ScreenRect> rects;
        for (const engine::DrawCommand& c : engine::DrawList::Frame().Commands())
            if (c.Type == engine::DrawCommand::Kind::Fill && c.Tint == color) rects.push_back(c.Rect);
        return rects;
    };
    const engine::FocusRingStyle style;
    // Also shows that nothing else on the page is filled in this colour; otherwise the exact list
    // below would contain foreign rectangles.
    EXPECT_TRUE(ring(style.Outer).empty());
    Key(FocusKey::Next);
    // The back button is {30, 40, 150, 120}: the dark band starts Outset (4) outside it and is 6
    // wide, the light band follows inside it, 3 wide.
    EXPECT_THAT(ring(style.Outer),
                ElementsAre(engine::ScreenRect{26, 36, 158, 6}, engine::ScreenRect{26, 158, 158, 6},
                            engine::ScreenRect{26, 42, 6, 116}, engine::ScreenRect{178, 42, 6, 116}));
    // Starts at 26 + 6 = 32 and 36 + 6 = 42, and is 158 - 2 * 6 = 146 wide. Only this one is
    // looked for, since other white fills may be on the page.
    EXPECT_THAT(ring(style.Inner), testing::Contains(engine::ScreenRect{32, 42, 146, 3}));
    // Falls between Card1, which ends at 980, and Card2, which starts at 1020, so the ring goes
    // even when no card is pressed.
    Tap({1000, 1000});
    EXPECT_TRUE(ring(style.Outer).empty()) << "a press of the pointer hides the ring";
}

TEST_F(KeyboardFocusTests, TheScopeKeepsTheFocusInTheBoxInFrontAndItComesBackWhereItWas) {
    for (int i = 0; i < 4; ++i) Key(FocusKey::Next);
    ASSERT_EQ(Focused(), "Card1");
    auto& box = MakeBox(canvas, "Box", {100, 600, 880, 600});
    Add(box, "No", {150, 1000, 300, 120});
    Add(box, "Yes", {600, 1000, 300, 120});
    engine::GameObject* root = &box.GetGameObject();
    // The function returns the roots within which focus may move. It holds a bare pointer to the
    // box, so it has to be replaced once the box is destroyed, before the next frame.
    Events().SetFocusScope([root] { return std::vector<engine::GameObject*>{root}; });
    Step();
    EXPECT_EQ(Focused(), "(none)") << "a focus outside the scope is no focus";
    EXPECT_THAT(TabThrough(FocusKey::Next, 3), ElementsAre("No", "Yes", "No"));

    // The box closes: the page's scope again, and its control of before.
    engine::GameObject::Destroy(*root);
    Events().SetFocusScope(nullptr);
    Step();
    // Moving between No and Yes inside the scope did not overwrite the place remembered for the
    // page.
    EXPECT_EQ(Focused(), "Card1");
    Key(FocusKey::Next);
    EXPECT_EQ(Focused(), "Card2");
}

// ---- arrow keys ----------------------------------------------------------------------------

class Stepper : public engine::Component, public engine::IArrowKeyHandler {
public:
    Stepper(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // Returns true to claim the key. A key other than Left is written as "right", so the class
    // suits only tests that send these two.
    bool OnArrowKey(engine::ArrowKey key) override {
        _journal.push_back(_name + (key == engine::ArrowKey::Left ? " left" : " right"));
        return true;
    }

private:
    std::vector<std::string>& _journal;
    std::string _name;
};

TEST_F(KeyboardFocusTests, ArrowKeysStepTheStripAroundTheFocusFirstElseTheFirstOnThePage) {
    std::vector<std::string> journal;
    // Card3 gets its handler before Card1, so "card1 right" shows that the position on the page
    // decides and not the order of adding.
    content->GetGameObject().Find("Card3")->AddComponent<Stepper>(journal, "card3");
    content->GetGameObject().Find("Card1")->AddComponent<Stepper>(journal, "card1");
    Push(engine::KeyPress{engine::EditKey::Right});
    Step();
    for (int i = 0; i < 6; ++i) Key(FocusKey::Next);
    ASSERT_EQ(Focused(), "Card3");
    Push(engine::KeyPress{engine::EditKey::Left});
    Step();
    EXPECT_THAT(journal, ElementsAre("card1 right", "card3 left"));
}

TEST_F(KeyboardFocusTests, AFocusedSliderStepsByTheArrowsTowardsTheirSideAndSpaceLeavesIt) {
    struct Case {
        engine::Slider::Direction direction;
        float afterRight;
    };
    // The right arrow moves the handle to the right on the screen, so from 0.3 the value rises to
    // 0.4 in one direction and falls to 0.2 in the reversed one.
    for (Case c :
         {Case{engine::Slider::Direction::LeftToRight, 0.4f}, Case{engine::Slider::Direction::RightToLeft, 0.2f}}) {
        auto& image = MakeImage(canvas, "Stars", {30, 1800, 600, 100});
        auto& slider = image.GetGameObject().AddComponent<engine::Slider>();
        slider.SetDirection(c.direction);
        slider.SetValue(0.3f);
        Step();
        Events().SetFocusedControl(&slider);
        Key(FocusKey::Press);
        EXPECT_FLOAT_EQ(slider.Value(), 0.3f) << "Space is no tap in the slider's middle";
        Push(engine::KeyPress{engine::EditKey::Right});
        Step();
        EXPECT_FLOAT_EQ(slider.Value(), c.afterRight);
        // Both cases use the same place and name, so the first slider has to be gone before the
        // next is made.
        engine::GameObject::Destroy(image.GetGameObject());
        Step();
    }
}

// ---- hover ---------------------------------------------------------------------------------

TEST_F(KeyboardFocusTests, AHoveredControlShowsItsHighlightButTheShadeDoesNot) {
    auto& back = *canvas.GetGameObject().Find("Back")->GetComponent<Button>();
    Push(engine::PointerHover{{100, 100}});
    Step();
    EXPECT_EQ(back.CurrentState(), engine::Selectable::State::Highlighted);
    EXPECT_EQ(back.CurrentTint(), back.Colors().Highlighted);
    // Only the shade lies under this point. It is a button too, yet it must not count as hovered,
    // and the back button must lose its highlight.
    Push(engine::PointerHover{{500, 1850}});
    Step();
    EXPECT_EQ(back.CurrentState(), engine::Selectable::State::Normal);
    EXPECT_EQ(Events().HoveredObject(), nullptr) << "the shade over the screen is no control";
}

}  // namespace

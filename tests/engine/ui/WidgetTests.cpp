/*
 * Drives the widgets the way a user would and checks their values, their notifications and what
 * they draw. Each group of tests builds its widget under one shared canvas, then pushes pointer,
 * key or text events into the input queue; they take effect when the runtime steps. Tap steps by
 * itself, while Press, MoveTo, Release, Type and Key need a Step after them. The slider, dropdown
 * and input field fixtures record notifications in a vector, so comparing the whole vector also
 * catches extra or missing calls.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using testing::ElementsAre;

class WidgetTests : public test::UiFixture {
protected:
    // The base fixture is constructed first, so the UI is already installed when the canvas is
    // made.
    WidgetTests() : canvas(MakeCanvas("Canvas")) {}
    RectTransform& canvas;
};

// ---- Button --------------------------------------------------------------------------------

TEST_F(WidgetTests, AButtonClicksOnlyWhileItAndTheGroupsAboveAreInteractable) {
    auto& panel = MakeBox(canvas, "Panel", {0, 0, 1080, 1920});
    auto& group = panel.GetGameObject().AddComponent<engine::CanvasGroup>();
    auto& image = MakeImage(panel, "Button", {100, 100, 300, 100});
    auto& button = image.GetGameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick.Subscribe([&] { ++clicks; });

    Tap({200, 150});
    // The button's own flag is still on here, so the group alone has to block the second tap.
    group.SetInteractable(false);
    Tap({200, 150});
    group.SetInteractable(true);
    // The opposite case: the group allows input again and the button itself refuses. Of the three
    // taps only the first may count.
    button.SetInteractable(false);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Disabled);
}

TEST_F(WidgetTests, APressedButtonIsDrawnInItsPressedTint) {
    auto& image = MakeImage(canvas, "Button", {100, 100, 300, 100});
    auto& button = image.GetGameObject().AddComponent<engine::Button>();
    // Press and Release are stepped apart because Tap sends both within one frame, which would
    // leave no frame to look at with the button held down.
    Press({200, 150});
    Step();
    // The button's image is the only graphic on the canvas, so the last command is its own.
    EXPECT_EQ(engine::DrawList::Frame().Commands().back().Tint, button.Colors().Pressed);
    Release({200, 150});
    Step();
    EXPECT_EQ(engine::DrawList::Frame().Commands().back().Tint, Color::White());
}

// ---- Toggle and ToggleGroup ----------------------------------------------------------------

struct GroupCase {
    // Becomes the end of the test's name, so it has to be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    bool AllowSwitchOff;
    std::vector<int> Clicks;  // toggle indices; toggle 0 starts on
    // The state of each toggle by index, after all the clicks.
    std::vector<bool> Expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.Name; }

// WidgetTests is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class GroupTable : public WidgetTests, public testing::WithParamInterface<GroupCase> {};

TEST_P(GroupTable, AGroupKeepsAtMostOneToggleOn) {
    auto& group = canvas.GetGameObject().AddComponent<engine::ToggleGroup>();
    group.SetAllowSwitchOff(GetParam().AllowSwitchOff);
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x 100, 300 and 500 and are 150 wide, which puts their centres at
        // 175 + 200 * i, where the clicks go.
        auto& image = MakeImage(canvas, "Toggle" + std::to_string(i), {100.0f + 200 * i, 100, 150, 150});
        auto& toggle = image.GetGameObject().AddComponent<engine::Toggle>();
        // Set before the toggle joins the group, so the group receives toggle 0 already on and the
        // others off.
        toggle.SetIsOnWithoutNotify(i == 0);
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
    }
    Step();
    // Each tap runs its own frame, so a second click on the same toggle meets the state the first
    // one left.
    for (int i : GetParam().Clicks) Tap({175.0f + 200 * i, 175});
    std::vector<bool> states;
    states.reserve(toggles.size());
    for (auto* t : toggles) states.push_back(t->IsOn());
    EXPECT_EQ(states, GetParam().Expected);
}

// The pair of {1, 1} cases differs only in the flag. The first click moves the choice from toggle
// 0 to toggle 1 in both; the second leaves toggle 1 on when switching off is forbidden and turns
// it off when it is allowed, so no toggle remains on.
INSTANTIATE_TEST_SUITE_P(Cases, GroupTable,
                         testing::Values(GroupCase{"another_switches_the_first_off", false, {1}, {false, true, false}},
                                         GroupCase{"the_last_one_on_stays_on", false, {1, 1}, {false, true, false}},
                                         GroupCase{"switch_off_allowed", true, {1, 1}, {false, false, false}},
                                         GroupCase{"back_to_the_first", false, {2, 0}, {true, false, false}}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(WidgetTests, AToggleReportsItsChangesAndShowsItsCheckMark) {
    auto& image = MakeImage(canvas, "Toggle", {100, 100, 150, 150});
    auto& mark = MakeImage(image.GetRectTransform(), "Checkmark", {110, 110, 130, 130});
    auto& toggle = image.GetGameObject().AddComponent<engine::Toggle>();
    toggle.SetCheckMark(&mark);
    std::vector<bool> reported;
    toggle.OnValueChanged.Subscribe([&](bool on) { reported.push_back(on); });
    // No frame has run yet: attaching the mark to a toggle that is off hides it at once.
    EXPECT_EQ(mark.AlphaMultiplier(), 0);
    Tap({175, 175});
    EXPECT_EQ(mark.AlphaMultiplier(), 1);
    toggle.SetIsOnWithoutNotify(false);
    // The toggle was just turned off silently, so this changes nothing and must not be reported.
    // The two reports expected below come from the two taps, each turning the toggle on.
    toggle.SetIsOn(false);
    Tap({175, 175});
    EXPECT_THAT(reported, ElementsAre(true, true));
}

// ---- Slider --------------------------------------------------------------------------------

class SliderTests : public WidgetTests {
protected:
    // Builds a track from x 100 to 900 with a fill and a handle, each inside an area stretched
    // over the whole track. Positions along the track can thus be read as fractions of 800 pixels.
    SliderTests() {
        auto& track = MakeImage(canvas, "Slider", {100, 100, 800, 50});
        slider = &track.GetGameObject().AddComponent<engine::Slider>();
        auto& fillArea = Stretched(RectTransform::Create("Fill Area", track.GetRectTransform()));
        fill = &Stretched(RectTransform::Create("Fill", fillArea));
        auto& handleArea = Stretched(RectTransform::Create("Handle Slide Area", track.GetRectTransform()));
        handle = &RectTransform::Create("Handle", handleArea);
        handle->SetSizeDelta({20, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Subscribed last, so that nothing from the setup gets into the recorded values.
        slider->OnValueChanged.Subscribe([this](float v) { reported.push_back(v); });
    }
    // Anchors at the parent's corners with a zero size delta make the rectangle equal to its
    // parent's and keep it so when the parent is resized.
    static RectTransform& Stretched(RectTransform& rt) {
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        return rt;
    }
    engine::Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> reported;
};

TEST_F(SliderTests, PressingAndDraggingAlongTheTrackSetsTheValue) {
    // (300 - 100) / 800 = 0.25. The press alone sets the value, before any move.
    Press({300, 125});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().X, 0.25f);
    EXPECT_FLOAT_EQ(handle->WorldRect().Center().X, 300);
    MoveTo({700, 140});
    Step();
    // The track ends at x 900, so the value is held at 1. The release at the same point adds no
    // further report.
    MoveTo({1000, 140});
    Step();
    Release({1000, 140});
    Step();
    EXPECT_THAT(reported, ElementsAre(0.25f, 0.75f, 1.0f)) << "past the end is the end";
}

TEST_F(SliderTests, WholeNumbersRoundTheValueWithinTheRange) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // (330 - 100) / 800 = 0.2875, which is 2.875 in the range 0 to 10 and rounds to 3.
    Press({330, 125});
    Step();
    EXPECT_EQ(slider->Value(), 3);
    // Values set from code are held to the range too, so 42 becomes 10.
    slider->SetValue(42);
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
}

// ---- Dropdown ------------------------------------------------------------------------------

class DropdownTests : public WidgetTests {
protected:
    // Builds a dropdown from y 100 to 220 with three options and no choice made, and a banner on a
    // higher canvas over the place where the list will open.
    DropdownTests() {
        auto& image = MakeImage(canvas, "Dropdown", {100, 100, 600, 120});
        dropdown = &image.GetGameObject().AddComponent<engine::Dropdown>();
        auto& label = RectTransform::Create("Label", image.GetRectTransform());
        dropdown->SetCaptionText(&label.GetGameObject().AddComponent<engine::Text>());
        dropdown->AddOptions(std::vector<std::string>{"Alpha", "Beta", "Gamma"});
        dropdown->OnValueChanged.Subscribe([this](int v) { reported.push_back(v); });
        // A page canvas opened later than the dropdown's, drawn above it.
        auto& over = MakeCanvas("Over", 500);
        MakeImage(over, "Banner", {0, 300, 1080, 300});  // over the lines of the list
        Step();
    }
    // The centre of line `index` of the open list (120 pixels each, below the dropdown).
    static Vector2 Line(int index) { return {400, 220 + 120.0f * index + 60}; }

    engine::Dropdown* dropdown = nullptr;
    std::vector<int> reported;
};

TEST_F(DropdownTests, TheListOpensAboveEveryCanvasAndAPickedLineBecomesTheValue) {
    // Adding options does not choose one; -1 stands for no choice.
    EXPECT_EQ(dropdown->Value(), -1);
    Tap({400, 160});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Asks for the topmost object at the line's centre, which would be the banner if the list
    // opened below the other canvas.
    EXPECT_EQ(Events().Raycast(Line(1))->Name(), "Item 1: Beta");
    Tap(Line(1));
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "Beta");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_THAT(reported, ElementsAre(1));
}

TEST_F(DropdownTests, ATapOutsideTheListClosesItWithoutAChoice) {
    Tap({400, 160});
    // Right of the list, which ends at x 700, and below its last line, which ends at y 580.
    Tap({900, 1000});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), -1);
    EXPECT_TRUE(reported.empty());
    // The list counts as closed right after the tap, but its object is looked for only after one
    // more frame.
    Step();
    EXPECT_EQ(Rt().GetScene().FindByName("Dropdown List"), nullptr) << "the list is destroyed";
}

TEST_F(DropdownTests, ClearingTheChoiceInTheHandlerLetsTheSameLineBePickedAgain) {
    dropdown->OnValueChanged.Subscribe([this](int v) {
        // SetValue calls the handlers again from inside this one. The check ends that nesting, as
        // the inner call arrives with -1. The fixture's recorder sees 2 first and then -1.
        if (v != -1) dropdown->SetValue(-1);
    });
    // The second round picks the same line; it is reported again because the value went back to -1
    // in between.
    for (int i = 0; i < 2; ++i) {
        Tap({400, 160});
        Tap(Line(2));
    }
    EXPECT_THAT(reported, ElementsAre(2, -1, 2, -1));
}

// A list taller than its room shows whole lines only; the list reports opening and closing, and
// with an opening time it comes in faded and settles where a list without one opens at once.
TEST_F(DropdownTests, AScrollingListShowsWholeLinesAndOpensWithItsMotion) {
    std::vector<bool> expanded;
    dropdown->OnExpandedChanged.Subscribe([&expanded](bool open) { expanded.push_back(open); });
    // Room for 300 pixels, while three lines need 360, so the list has to scroll. 300 / 120 is
    // 2.5, which is cut down to two lines, or 240 pixels.
    dropdown->Style().MaxListHeight = 2.5f * 120;
    Tap({400, 160});
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_FLOAT_EQ(RectTransform::Of(*dropdown->List()).SizeDelta().Y, 240) << "two whole lines, not two and a half";
    // Taken with no opening time set, as the place where the animated list must come to rest.
    const Vector2 rest = RectTransform::Of(*dropdown->List()).AnchoredPosition();
    Tap({900, 1000});

    dropdown->Style().OpenSeconds = 0.2f;
    Tap({400, 160});
    // Looked up again because closing destroyed the first list; a reference kept from before would
    // dangle.
    auto& list = RectTransform::Of(*dropdown->List());
    // Tap ran a single frame, 1/60 of a second out of 0.2, so the motion is still under way.
    EXPECT_LT(engine::CanvasGroup::AlphaInHierarchy(list.GetGameObject()), 1.0f);
    EXPECT_NE(list.AnchoredPosition(), rest);
    // Longer than the opening time, so the motion has ended and the exact comparisons below hold.
    Rt().RunFor(0.5);
    EXPECT_EQ(engine::CanvasGroup::AlphaInHierarchy(list.GetGameObject()), 1.0f);
    EXPECT_EQ(list.AnchoredPosition(), rest);
    Tap({900, 1000});
    EXPECT_THAT(expanded, ElementsAre(true, false, true, false));
}

// ---- InputField ----------------------------------------------------------------------------

class InputFieldTests : public WidgetTests {
protected:
    // Builds the field with separate text and placeholder objects and steps once, so that it is
    // laid out before a test taps it.
    InputFieldTests() {
        auto& image = MakeImage(canvas, "InputField", {100, 100, 800, 100});
        field = &image.GetGameObject().AddComponent<engine::InputField>();
        auto& text = RectTransform::Create("Text", image.GetRectTransform());
        auto& placeholder = RectTransform::Create("Placeholder", image.GetRectTransform());
        auto& placeholderText = placeholder.GetGameObject().AddComponent<engine::Text>();
        placeholderText.SetText("Type here");
        field->SetTextComponent(&text.GetGameObject().AddComponent<engine::Text>());
        field->SetPlaceholder(&placeholderText);
        field->OnEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
        Step();
    }
    // Only queues the text. Several Type and Key calls before one Step are handled in the order
    // they were pushed.
    void Type(std::string text) { Push(engine::TextInput{std::move(text)}); }
    void Key(engine::EditKey key) { Push(engine::KeyPress{key}); }

    engine::InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTests, TypingEditsUtf8TextAtTheCaret) {
    Tap({500, 150});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Events().IsTextInputActive());
    Type("при");
    // Text still being composed is shown but not stored: GetText stays at three letters until the
    // TextInput below brings the final text.
    Push(engine::TextEditing{"в", 1});
    Step();
    EXPECT_EQ(field->DisplayedText(), "прив") << "the composition shows at the caret";
    EXPECT_EQ(field->GetText(), "при");
    Type("вет");
    Key(engine::EditKey::Backspace);
    Key(engine::EditKey::Left);
    Key(engine::EditKey::Left);
    // The text was "привет"; Backspace left "приве" and two steps left put the caret after "при".
    // Delete now takes "в", giving "прие", and the letter typed after Home goes in front. Each of
    // these letters is two bytes in UTF-8, so moving or deleting by bytes would break the text.
    Key(engine::EditKey::Delete);
    Key(engine::EditKey::Home);
    Type("О");
    Step();
    EXPECT_EQ(field->GetText(), "Оприе");
    EXPECT_EQ(field->TextComponent()->GetText(), "Оприе");
    Key(engine::EditKey::Enter);
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_THAT(ended, ElementsAre("Оприе"));
}

TEST_F(InputFieldTests, TheLimitCountsCodePointsAndThePlaceholderShowsWhileEmpty) {
    field->SetCharacterLimit(3);
    EXPECT_TRUE(field->Placeholder()->Enabled());
    Tap({500, 150});
    // Four code points but eight bytes. The first three letters are kept, which are six bytes, so
    // a limit counted in bytes would cut the text much earlier.
    Type("ёжик");
    Step();
    EXPECT_EQ(field->GetText(), "ёжи");
    EXPECT_FALSE(field->Placeholder()->Enabled());
    Tap({500, 1500});  // elsewhere: the edit ends
    EXPECT_THAT(ended, ElementsAre("ёжи"));
}

TEST_F(InputFieldTests, ShiftArrowsAndSelectAllSelectTypingReplacesAndTheHighlightCoversIt) {
    Tap({500, 150});
    Type("кот ёж");
    // Typing left the caret at the end, so two steps select the last two letters, "ёж".
    Key(engine::EditKey::SelectLeft);
    Key(engine::EditKey::SelectLeft);
    Step();
    EXPECT_EQ(field->SelectedText(), "ёж");
    // The highlight is an object of its own below the text's object and is found there by name.
    auto* highlight = field->TextComponent()->GetGameObject().Find("Selection");
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->GetComponent<engine::Image>()->Enabled());
    const engine::ScreenRect lit = highlight->GetComponent<RectTransform>()->GetScreenRect();
    const engine::ScreenRect box = field->TextComponent()->GetRectTransform().GetScreenRect();
    EXPECT_GT(lit.Width, 0);
    EXPECT_GT(lit.X, box.X) << "after the unselected words";
    EXPECT_NEAR(lit.Y, box.Y, 1) << "on the first line of top-aligned text";
    // Replaces the selected "ёж", which leaves "кот пёс" with the caret at its end.
    Type("пёс");
    Key(engine::EditKey::Left);  // no selection left to collapse: the caret moves
    Key(engine::EditKey::SelectAll);
    Step();
    EXPECT_EQ(field->GetText(), "кот пёс");
    EXPECT_EQ(field->SelectedText(), "кот пёс");
    Key(engine::EditKey::Right);  // ends the selection at its end
    // Removes one letter. Had the selection survived the Right key, this would have emptied the
    // field.
    Key(engine::EditKey::Backspace);
    Step();
    EXPECT_EQ(field->GetText(), "кот пё");
    Key(engine::EditKey::SelectAll);
    // With everything selected, one Backspace clears the text, and the selection has to go with
    // it.
    Key(engine::EditKey::Backspace);
    Step();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_FALSE(field->HasSelection());
    Key(engine::EditKey::Enter);  // the edit ends while the test still listens
    Step();
}

TEST_F(InputFieldTests, TheCaretStandsAfterTheTextOnItsLineInsideTheTextsRectangle) {
    auto& rect = field->TextComponent()->GetRectTransform();
    // Stretches the text over the whole field, so the rectangle measured below is the field's own,
    // 100 pixels high.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    // The settings are replaced as a whole, so a copy is changed to keep the others as they were.
    engine::TextSettings centred = field->TextComponent()->Settings();
    centred.AlignV = engine::TextAlignV::Middle;
    field->TextComponent()->SetSettings(centred);
    Tap({500, 150});
    Type("abc");
    Step();
    auto* caret = field->TextComponent()->GetGameObject().Find("Caret");
    ASSERT_NE(caret, nullptr);
    const engine::ScreenRect box = rect.GetScreenRect();
    // Kept by value: the next Step moves the caret, and this copy preserves where it stood after
    // "abc".
    const engine::ScreenRect shortLine = caret->GetComponent<RectTransform>()->GetScreenRect();
    Type("defgh");
    Step();
    const engine::ScreenRect longLine = caret->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_GT(longLine.X, shortLine.X);
    EXPECT_GE(shortLine.Y, box.Y);
    EXPECT_LE(shortLine.Y + shortLine.Height, box.Y + box.Height) << "inside the field, around its middle";
    // Compares the middles, which tells a centred caret from one that merely fits inside the box
    // at its top or bottom.
    EXPECT_NEAR(shortLine.Y + shortLine.Height / 2, box.Y + box.Height / 2, 2);
    // Ends the edit while the handler's target still exists: the fixture's own vector is destroyed
    // before the base that holds the runtime.
    Key(engine::EditKey::Enter);
    Step();
}

// ---- Text ----------------------------------------------------------------------------------

TEST_F(WidgetTests, ATextFindsTheLinkUnderAPointAndWrapsWhenNarrowed) {
    auto& group =
        MakeBox(canvas, "Column", {0, 0, 1000, 400}).GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
    // Without this the group could stretch the label to the column's 400 pixels, and its height
    // would no longer show how many lines the text takes.
    group.SetChildForceExpandHeight(false);
    auto& label = RectTransform::Create("Label", group.GetRectTransform()).GetGameObject().AddComponent<engine::Text>();
    label.SetText(R"(<link="first">First link</link> and <link="second">second link</link>)");
    Step();
    const float oneLine = label.GetRectTransform().Size().Y;
    EXPECT_GT(oneLine, 0);

    // The runs are read by reference from this layout, so it is held in a variable for as long as
    // they are used.
    auto layout = label.GetLayout();
    const auto& runs = layout->Runs();
    // Links are numbered from 0 in the order of the text, so 1 is the second.
    const auto second = std::find_if(runs.begin(), runs.end(), [](const auto& r) { return r.Link == 1; });
    ASSERT_NE(second, runs.end());
    const engine::ScreenRect box = label.GetRectTransform().GetScreenRect();
    // Run positions are relative to the label's rectangle, while LinkAt takes a screen point, so
    // the box's corner is added to the run's centre.
    EXPECT_EQ(label.LinkAt({box.X + second->X + second->Width / 2, box.Y + second->Y + second->Height / 2}), "second");
    // Near the right edge of the 1000 pixel column, past the end of the text: inside the label but
    // on no link.
    EXPECT_EQ(label.LinkAt({box.X + 990, box.Y + 2}), std::nullopt);

    group.GetRectTransform().SetSizeDelta({250, 400});
    Step();
    // A second line roughly doubles the height; the factor 1.5 proves the wrap without depending
    // on the exact line spacing.
    EXPECT_GT(label.GetRectTransform().Size().Y, oneLine * 1.5f) << "the group gives the wrapped text more height";
}

}  // namespace

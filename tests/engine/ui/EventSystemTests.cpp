/*
 * Checks where input ends up: which object a screen point hits, how a press turns into a click or
 * a drag, and who receives the wheel, keys and typed text. Small components attached to scene
 * objects append a string to a journal for the callbacks they record. The tests push input, run a
 * frame with Step and compare the journal as an ordered list, so both the receiver and the order
 * count. The raycast cases query the event system directly and compare object names instead.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/KeyScrollHandler.h"
#include "engine/ui/RectMask.h"
#include "test/engine/ui/UiTestSupport.h"

namespace {

using engine::PointerEventData;
using engine::Vector2;
using testing::ElementsAre;

using Journal = std::vector<std::string>;

// Writes every pointer event it receives into a journal, prefixed with its name.
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IScrollHandler {
public:
    // Keeps the journal by reference and the name by value; several recorders can share one
    // journal, and the name tells their entries apart.
    PointerRecorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& d) override {
        Note("begin");
        // Copied so that the test can read the state at the start of the drag after the gesture
        // has moved on; LastDrag, by contrast, is overwritten by each further move.
        LastBegin = d;
    }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        LastDrag = d;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnScroll(PointerEventData& d) override {
        Note("scroll");
        LastScroll = d.ScrollDelta;
    }
    PointerEventData LastBegin, LastDrag;
    Vector2 LastScroll;

private:
    // Entries have the form name.event, such as "t.down", and the expected lists spell them that
    // way, so changing the format means changing those lists.
    void Note(const char* what) { _journal.push_back(_name + "." + what); }
    Journal& _journal;
    std::string _name;
};

// Only the press-and-click half, as a button has it.
class PressRecorder : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    // With no drag interface on this class, a drag that starts on its object falls to an ancestor
    // that has one; the list and button test relies on that.
    PressRecorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void OnPointerDown(PointerEventData&) override { _journal.push_back(_name + ".down"); }
    void OnPointerUp(PointerEventData&) override { _journal.push_back(_name + ".up"); }
    void OnPointerClick(PointerEventData&) override { _journal.push_back(_name + ".click"); }

private:
    Journal& _journal;
    std::string _name;
};

class EventSystemTests : public test::UiFixture {
protected:
    // The destructor body runs while the journal member still exists. Leaving the runtime to the
    // base class would destroy it after the journal, and a late callback would then write through
    // a dangling reference.
    ~EventSystemTests() override { runtime.reset(); }  // recorders write into the journal until the end
    Journal journal;
};

// ---- raycasts ------------------------------------------------------------------------------

class RaycastScene : public EventSystemTests {
protected:
    // Three canvases with sorting orders -1, 0 and 5, given as screen rectangles with y down. The
    // rectangles overlap so that a test point usually has several candidates, and the expected
    // name shows which rule decided between them.
    RaycastScene() {
        low = &MakeCanvas("Low", -1);
        MakeImage(*low, "LowFull", {0, 0, 1080, 1920});
        auto& mid = MakeCanvas("Mid", 0);
        auto& back = MakeImage(mid, "MidBack", {0, 0, 1080, 1000});
        MakeImage(back.GetRectTransform(), "MidBackChild", {400, 400, 100, 100});
        MakeImage(mid, "MidFront", {100, 100, 200, 200});
        auto& viewport = MakeBox(mid, "Viewport", {600, 1200, 200, 200});
        viewport.GetGameObject().AddComponent<engine::RectMask>();
        // Reaches 100 beyond the viewport on each side: it spans x 500 to 900 while the mask spans
        // 600 to 800. The point (650, 1250) is therefore inside both, and (550, 1150) is inside
        // the image but outside the mask.
        MakeImage(viewport, "Clipped", {500, 1100, 400, 400});
        high = &MakeCanvas("High", 5);
        MakeImage(*high, "HighBox", {700, 100, 200, 200});
        // Lies over part of MidFront, on a higher canvas. The point (150, 160) is inside both, so
        // MidFront can only be hit there if this image is skipped.
        MakeImage(*high, "HighGhost", {100, 150, 100, 100}).SetRaycastTarget(false);
        Step();
    }
    // Turns a null hit into the word "nothing", so that a miss fails as a readable text comparison
    // and not as a null dereference.
    std::string HitAt(Vector2 p) {
        engine::GameObject* hit = Events().Raycast(p);
        return hit ? hit->Name() : "nothing";
    }
    engine::RectTransform* low = nullptr;
    engine::RectTransform* high = nullptr;
};

// Change edits the finished scene before Point, in screen coordinates, is tested; Expected is the
// name of the object that should be hit.
struct RaycastCase {
    const char* Name;
    std::function<void(engine::Scene&)> Change;
    Vector2 Point;
    const char* Expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct, so it has to stay in the namespace of the type.
void PrintTo(const RaycastCase& c, std::ostream* os) { *os << c.Name; }

class RaycastTable : public RaycastScene, public testing::WithParamInterface<RaycastCase> {};

TEST_P(RaycastTable, TheTopmostTargetIsHit) {
    // No Step follows the change, so a new sorting order, a deactivated object or an added group
    // has to affect the very next raycast.
    GetParam().Change(Rt().GetScene());
    EXPECT_EQ(HitAt(GetParam().Point), GetParam().Expected);
}

// Dereferences the lookup without a check, so the name must be that of an object in the scene.
engine::GameObject& Named(engine::Scene& scene, const char* name) { return *scene.FindByName(name); }

// The case names become part of the test names through the lambda at the end, so they must be
// unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTable,
    testing::Values(RaycastCase{"higher_canvas_first", [](auto&) {}, {800, 200}, "HighBox"},
                    RaycastCase{"later_sibling_over_earlier", [](auto&) {}, {150, 250}, "MidFront"},
                    RaycastCase{"child_over_parent", [](auto&) {}, {450, 450}, "MidBackChild"},
                    RaycastCase{"non_target_is_transparent", [](auto&) {}, {150, 160}, "MidFront"},
                    RaycastCase{"parent_where_no_child_is", [](auto&) {}, {50, 50}, "MidBack"},
                    RaycastCase{"lowest_canvas_below_the_others", [](auto&) {}, {500, 1500}, "LowFull"},
                    RaycastCase{"group_that_does_not_block_lets_through",
                                [](engine::Scene& s) {
                                    // HighBox spans x 700 to 900 and y 100 to 300, so it normally
                                    // wins at (800, 200). Once its canvas stops blocking, the hit
                                    // falls through to MidBack, which fills the top 1000 of the
                                    // screen.
                                    Named(s, "High").AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
                                },
                                {800, 200},
                                "MidBack"},
                    RaycastCase{"a_non_blocking_group_covers_its_children",
                                [](engine::Scene& s) {
                                    // The point is inside MidBackChild as well as MidBack.
                                    // Expecting LowFull shows that the setting reaches the child
                                    // too; if it stopped at the group's own object, the child
                                    // would still be hit.
                                    Named(s, "MidBack").AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
                                },
                                {450, 450},
                                "LowFull"},
                    RaycastCase{
                        "a_raised_order_comes_on_top",
                        [](engine::Scene& s) { Named(s, "Low").GetComponent<engine::Canvas>()->SetSortingOrder(10); },
                        {150, 250},
                        "LowFull"},
                    RaycastCase{"inside_a_mask", [](engine::Scene&) {}, {650, 1250}, "Clipped"},
                    RaycastCase{"clipped_away_by_a_mask", [](engine::Scene&) {}, {550, 1150}, "LowFull"},
                    RaycastCase{"inactive_objects_are_not_hit",
                                [](engine::Scene& s) { Named(s, "MidFront").SetActive(false); },
                                {150, 250},
                                "MidBack"}),
    [](const auto& test) { return std::string(test.param.Name); });

// ---- pointer gestures ----------------------------------------------------------------------

struct GestureCase {
    const char* Name;
    Vector2 Move;  // from the press, in one step, then released there
    // The full journal in order, so an extra event fails the case just as a missing one does.
    std::vector<std::string> Expected;
};

void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.Name; }

class GestureTable : public EventSystemTests, public testing::WithParamInterface<GestureCase> {};

// One object handles both press and drag here, so its "up" waits for the release and comes just
// before "end". Once a drag has begun, the release gives no click.
TEST_P(GestureTable, AClickBecomesADragAtTheThreshold) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Target", {100, 100, 500, 500}).GetGameObject().AddComponent<PointerRecorder>(journal, "t");
    const Vector2 press{300, 300};
    Press(press);
    Step();
    MoveTo(press + GetParam().Move);
    Step();
    // Released where the move ended, so the release adds no movement and exactly one "drag" is
    // expected.
    Release(press + GetParam().Move);
    Step();
    EXPECT_EQ(journal, GetParam().Expected);
}

// The distance is measured in a straight line and the threshold itself counts as a drag: (6, 8)
// has length 10 and drags, while (0, 9.9) does not. Comparing single axes would fail here, because
// the larger part of (6, 8) is only 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, GestureTable,
    testing::Values(GestureCase{"no_movement", {0, 0}, {"t.down", "t.up", "t.click"}},
                    GestureCase{"below_the_threshold", {0, 9.9f}, {"t.down", "t.up", "t.click"}},
                    GestureCase{"diagonal_at_the_threshold", {6, 8}, {"t.down", "t.begin", "t.drag", "t.up", "t.end"}},
                    GestureCase{"far", {-40, 0}, {"t.down", "t.begin", "t.drag", "t.up", "t.end"}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(EventSystemTests, EventsGoToTheNearestHandlerUpTheTree) {
    auto& canvas = MakeCanvas("Canvas");
    auto& card = MakeBox(canvas, "Card", {0, 0, 600, 600});
    card.GetGameObject().AddComponent<PointerRecorder>(journal, "card");
    // The icon is what the tap hits, but it has no handler, so the events climb to the card that
    // contains it.
    MakeImage(card, "Icon", {100, 100, 100, 100});
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("card.down", "card.up", "card.click"));
}

TEST_F(EventSystemTests, ADragTakesThePointerFromThePressedHandler) {
    auto& canvas = MakeCanvas("Canvas");
    auto& list = MakeBox(canvas, "List", {0, 0, 1080, 1920});
    auto& dragged = list.GetGameObject().AddComponent<PointerRecorder>(journal, "list");
    MakeImage(list, "Button", {100, 100, 400, 200}).GetGameObject().AddComponent<PressRecorder>(journal, "button");
    // Two moves of 30 each. The first already exceeds the threshold, so it yields both the
    // beginning and a first drag event; the second yields the other drag event.
    DragAlong({200, 200}, {200, 260}, 2);
    // The button gets its "up" as soon as the list takes over the drag, before the first
    // "list.drag", and no click follows. The release at the end is reported to the list alone, as
    // "list.end".
    EXPECT_THAT(journal, ElementsAre("button.down", "list.begin", "button.up", "list.drag", "list.drag", "list.end"));
    EXPECT_EQ(dragged.LastBegin.PressPosition, (Vector2{200, 200}));
    EXPECT_EQ(dragged.LastDrag.Position, (Vector2{200, 260}));
    // Delta covers only the last move, from y 230 to 260, and not the 60 travelled since the
    // press.
    EXPECT_EQ(dragged.LastDrag.Delta, (Vector2{0, 30}));
    // World y is the canvas height minus screen y: 1920 - 260 = 1660 here, and 1920 - 200 = 1720
    // for the press.
    EXPECT_EQ(dragged.LastDrag.WorldPosition, (Vector2{200, 1660})) << "world y runs up";
    EXPECT_EQ(dragged.LastDrag.PressWorldPosition, (Vector2{200, 1720}));
}

TEST_F(EventSystemTests, AReleaseAwayFromThePressedObjectDoesNotClick) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "A", {0, 0, 100, 100}).GetGameObject().AddComponent<PressRecorder>(journal, "a");
    MakeImage(canvas, "B", {100, 0, 100, 100}).GetGameObject().AddComponent<PressRecorder>(journal, "b");
    Press({50, 50});
    // The point belongs to B, which begins at x 100. The release still goes to A, which took the
    // press; B records nothing, and A gets no click because the pointer is no longer over it.
    Release({150, 50});
    Step();
    EXPECT_THAT(journal, ElementsAre("a.down", "a.up"));
}

TEST_F(EventSystemTests, APressAfterALostReleaseEndsTheFirstGestureWithoutAClick) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Target", {0, 0, 500, 500}).GetGameObject().AddComponent<PointerRecorder>(journal, "t");
    Press({100, 100});
    MoveTo({100, 150});
    // A second press with no release before it. The drag started by the move of 50 is closed with
    // "up" and "end" before the new "down", so the handler sees each gesture finished before the
    // next begins.
    Press({300, 300});
    Step();
    EXPECT_THAT(journal, ElementsAre("t.down", "t.begin", "t.drag", "t.up", "t.end", "t.down"));
}

TEST_F(EventSystemTests, TheWheelScrollsTheHandlerUnderThePointer) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = MakeBox(canvas, "View", {0, 0, 500, 500});
    auto& recorder = view.GetGameObject().AddComponent<PointerRecorder>(journal, "view");
    MakeImage(view, "Item", {0, 0, 500, 100});
    Push(engine::Scroll{{50, 50}, {0, 120}});
    // Outside the view, so it must leave no entry; only the first scroll, which climbs from the
    // item to the view, is recorded.
    Push(engine::Scroll{{800, 800}, {0, 120}});
    Step();
    EXPECT_THAT(journal, ElementsAre("view.scroll"));
    EXPECT_EQ(recorder.LastScroll, (Vector2{0, 120}));
}

TEST_F(EventSystemTests, TheBackKeyIsAnEventAndAFactOfItsFrame) {
    int raised = 0;
    Events().OnBackKey.Subscribe([&] { ++raised; });
    Push(engine::BackKey{});
    Step();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Events().BackKeyPressedThisFrame());
    // A frame without the key clears the flag, so code that polls it sees the key in one frame
    // only.
    Step();
    EXPECT_FALSE(Events().BackKeyPressedThisFrame());
}

// Selection and typed text.
class Field : public engine::Component,
              public engine::ISelectHandler,
              public engine::IDeselectHandler,
              public engine::ITextInputHandler {
public:
    explicit Field(Journal& journal) : _journal(journal) {}
    void OnSelect() override { _journal.push_back("select"); }
    void OnDeselect() override { _journal.push_back("deselect"); }
    void OnTextInput(const std::string& text) override { _journal.push_back("text " + text); }
    void OnTextEditing(const std::string& text, int cursor) override {
        // The text and cursor position are written down as they arrive, with no conversion between
        // bytes and characters.
        _journal.push_back("editing " + text + " " + std::to_string(cursor));
    }
    // A scoped enum does not convert to a number by itself, hence the cast. The expected strings
    // contain these numbers, so reordering EditKey changes them; Backspace is 0.
    void OnEditKey(engine::EditKey key) override { _journal.push_back("key " + std::to_string(static_cast<int>(key))); }

private:
    Journal& _journal;
};

TEST_F(EventSystemTests, TextGoesToTheObjectAPressSelected) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Field", {0, 0, 500, 100}).GetGameObject().AddComponent<Field>(journal);
    MakeImage(canvas, "Elsewhere", {0, 500, 500, 100});
    // Pushed before the tap, when nothing is selected yet, so the text has no receiver and must
    // not turn up once the field is selected.
    Push(engine::TextInput{"lost"});
    Tap({50, 50});
    EXPECT_TRUE(Events().IsTextInputActive());
    // Three kinds of text input within one frame; the journal must show them in the order they
    // were pushed.
    Push(engine::TextEditing{"ка", 1});
    Push(engine::TextInput{"кот"});
    Push(engine::KeyPress{engine::EditKey::Backspace});
    Step();
    // Pressing an object that takes no text still deselects the field, so the text pushed next is
    // dropped.
    Tap({50, 550});
    Push(engine::TextInput{"lost too"});
    Step();
    EXPECT_THAT(journal, ElementsAre("select", "editing ка 1", "text кот", "key 0", "deselect"));
    EXPECT_FALSE(Events().IsTextInputActive());
}

TEST_F(EventSystemTests, InstallingTwiceKeepsOneEventSystem) {
    auto& first = *engine::EventSystem::Current();
    // The fixture has already installed the event system, so this is the second call; it must hand
    // back the existing object.
    EXPECT_EQ(&engine::UISystem::Install(Rt()), &first);
    auto& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Target", {0, 0, 100, 100}).GetGameObject().AddComponent<PressRecorder>(journal, "t");
    Tap({50, 50});
    // Had the second call added another listener for the same input, the events would appear twice
    // here.
    EXPECT_THAT(journal, ElementsAre("t.down", "t.up", "t.click"));
}

}  // namespace

namespace engine_keys {

using Journal = std::vector<std::string>;

// Takes key scrolls when `takes`, noting them.
class KeyScroller : public engine::Component, public engine::IKeyScrollHandler {
public:
    KeyScroller(Journal& journal, std::string name, bool takes)
        : _journal(journal), _name(std::move(name)), _takes(takes) {}
    // Notes the key before answering, so a refusal leaves a trace too. Returning false lets the
    // key travel on to a handler further up the tree; true ends the search.
    bool OnKeyScroll(engine::ScrollKey key) override {
        _journal.push_back(_name + " scroll " + std::to_string(static_cast<int>(key)));
        return _takes;
    }

private:
    Journal& _journal;
    std::string _name;
    bool _takes;
};

// Writes down only committed text and edit keys. Selection and unfinished text are accepted
// without an entry, which keeps the expected lists short.
class TextField : public engine::Component, public engine::ISelectHandler, public engine::ITextInputHandler {
public:
    explicit TextField(Journal& journal) : _journal(journal) {}
    void OnSelect() override {}
    void OnTextInput(const std::string& text) override { _journal.push_back("text " + text); }
    void OnTextEditing(const std::string&, int) override {}
    void OnEditKey(engine::EditKey key) override {
        _journal.push_back("edit " + std::to_string(static_cast<int>(key)));
    }

private:
    Journal& _journal;
};

class KeyRoutingTests : public test::UiFixture {};

TEST_F(KeyRoutingTests, KeysOutsideATextFieldActOnThePageAndInsideOneEditIt) {
    Journal journal;
    auto& canvas = MakeCanvas("Canvas");
    // A list filling the screen with a horizontal strip across its middle that takes no keys.
    auto& list = MakeImage(canvas, "List", {0, 0, 1080, 1920});
    list.GetGameObject().AddComponent<KeyScroller>(journal, "list", true);
    // Spans y 800 to 1100 and so covers the middle of the screen at y 960. As a child of the list
    // it is asked first, and its refusal passes the key to the list.
    auto& strip = MakeImage(list.GetRectTransform(), "Strip", {0, 800, 1080, 300});
    strip.GetGameObject().AddComponent<KeyScroller>(journal, "strip", false);
    auto& field = MakeImage(canvas, "Field", {0, 0, 500, 100});
    field.GetGameObject().AddComponent<TextField>(journal);
    int backs = 0, submits = 0;
    Events().OnBackKey.Subscribe([&] { ++backs; });
    Events().OnSubmitKey.Subscribe([&] { ++submits; });

    Push(engine::KeyScroll{engine::ScrollKey::PageDown});
    // Outside a text field, End becomes a scroll key, and it appears in the journal as scroll 5
    // next to PageDown as scroll 3.
    Push(engine::KeyPress{engine::EditKey::End});
    Push(engine::KeyPress{engine::EditKey::Backspace});
    Push(engine::KeyPress{engine::EditKey::Enter});
    Step();
    EXPECT_THAT(journal, testing::ElementsAre("strip scroll 3", "list scroll 3", "strip scroll 5", "list scroll 5"));
    EXPECT_EQ(backs, 1) << "Backspace is the back key";
    EXPECT_EQ(submits, 1);
    EXPECT_TRUE(Events().SubmitKeyPressedThisFrame());

    journal.clear();
    // Selects the field; from here on the same keys belong to it, and the two counters must stay
    // at 1.
    Tap({50, 50});
    Push(engine::KeyScroll{engine::ScrollKey::PageDown});  // Space typed into the field
    Push(engine::TextInput{" "});
    Push(engine::KeyPress{engine::EditKey::Backspace});
    Push(engine::KeyPress{engine::EditKey::Enter});
    Step();
    // The first entry ends in two spaces, one from the prefix and one typed. The page scroll left
    // no entry, so a space in a field does not also move the list.
    EXPECT_THAT(journal, testing::ElementsAre("text  ", "edit 0", "edit 6"));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(submits, 1);
}

}  // namespace engine_keys

#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/base/Guard.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/KeyScrollHandler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Set in Awake and cleared in OnDestroy; Install and Current both go by it.
Ref<EventSystem> g_current;

// Two clicks on the same object closer than this count as one double click.
constexpr double MultiClickSeconds = 0.3;
// Room kept around a control the focus scrolls into view: its ring shows whole.
constexpr float FocusScrollMargin = 24;

// ActiveInHierarchy is asked as well as IsDestroyed, so an object that still exists but is
// inactive gets no events.
bool IsLive(const GameObject* object) { return object && !object->IsDestroyed() && object->ActiveInHierarchy(); }

// The dynamic_cast crosses from the component to a handler interface it need not know of, so a
// component takes part just by also deriving from that interface.
template <typename Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> handlers;
    for (const auto& c : object.Components())
        if (c->IsActiveAndEnabled())
            if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.push_back(h);
    return handlers;
}

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// Calls `call` on every enabled handler of `object`; returns whether there was one.
template <typename Handler, typename Call>
bool Execute(GameObject* object, const char* what, Call&& call) {
    if (!IsLive(object)) return false;
    // The list is gathered before the first call, so a handler that adds components or switches
    // them off does not disturb the loop over Components().
    auto handlers = HandlersOn<Handler>(*object);
    for (Handler* h : handlers) RunGuarded(what, [&] { call(*h); });
    return !handlers.empty();
}

// The nearest object from `object` up that has an enabled handler, or null.
template <typename Handler>
GameObject* HandlerAbove(GameObject* object) {
    // An object that is not live or has no enabled handler is passed over and the walk goes on to
    // its parent; it does not end the search.
    for (GameObject* o = object; o; o = o->Parent())
        if (IsLive(o) && HasHandler<Handler>(*o)) return o;
    return nullptr;
}

}  // namespace

// ---- installation --------------------------------------------------------------------------

EventSystem& UISystem::Install(Runtime& runtime) {
    // While a system is installed it is returned unchanged and `runtime` is not used, so repeated
    // calls do not register a second set of hooks.
    if (EventSystem* current = EventSystem::Current()) return *current;
    GameObject& object = GameObject::Create("EventSystem");
    return object.AddComponent<EventSystem>(runtime);
}

bool UISystem::IsInstalled() { return EventSystem::Current() != nullptr; }

EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime) {}

EventSystem* EventSystem::Current() { return g_current.Get(); }

void EventSystem::Awake() {
    g_current = Ref<EventSystem>(this);
    _hooks[0] = _runtime.AddPhaseHook(FramePhase::Input, [this] { ProcessInput(); });
    _hooks[1] = _runtime.AddPhaseHook(FramePhase::Layout, [] { LayoutRebuilder::RebuildPending(); });
    _hooks[2] = _runtime.AddPhaseHook(FramePhase::Render, [this] {
        UIRenderer::Render(DrawList::Frame());
        FollowFocusScope();
        if (Selectable* focused = FocusedControl()) FocusOrder::DrawRing(DrawList::Frame(), *focused, _focusRing);
        // Layout marked dirty while drawing (a size that a text learnt as it was laid out) shows
        // in the next frame.
        if (LayoutRebuilder::HasPendingWork()) _runtime.RequestFrame();
    });
}

void EventSystem::OnDestroy() {
    // Two of the hooks capture `this`, so they have to go before the component does, or the
    // runtime would call into a dead object.
    for (int id : _hooks) _runtime.RemovePhaseHook(id);
    SetTextInput(false);
    // Another system may have become current in its own Awake since; clearing without the test
    // would uninstall that one.
    if (g_current.Get() == this) g_current = nullptr;
}

// ---- the Input phase -----------------------------------------------------------------------

void EventSystem::ProcessInput() {
    _pointerDownThisFrame = false;
    _backKeyThisFrame = false;
    _submitKeyThisFrame = false;
    FollowFocusScope();
    for (InputEvent& event : InputQueue::Instance().TakeAll()) {
        std::visit(
            [this](auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, PointerDown>) {
                    Press(e);
                } else if constexpr (std::is_same_v<E, PointerMove>) {
                    Move(e.PointerId, e.Position);
                } else if constexpr (std::is_same_v<E, PointerUp>) {
                    Release(e);
                } else if constexpr (std::is_same_v<E, PointerHover>) {
                    Hover(e.Position);
                } else if constexpr (std::is_same_v<E, KeyFocus>) {
                    FocusKeyPressed(e.Key);
                } else if constexpr (std::is_same_v<E, Scroll>) {
                    ScrollAt(e);
                } else if constexpr (std::is_same_v<E, BackKey>) {
                    BackKeyPressed();
                } else if constexpr (std::is_same_v<E, KeyScroll>) {
                    // Keys typed into a text field (Space, arrows) do not scroll the page.
                    if (!TextFieldSelected()) KeyScrollFront(e.Key);
                } else if constexpr (std::is_same_v<E, TextInput>) {
                    Execute<ITextInputHandler>(_selected.Get(), "OnTextInput",
                                               [&](ITextInputHandler& h) { h.OnTextInput(e.Text); });
                } else if constexpr (std::is_same_v<E, TextEditing>) {
                    Execute<ITextInputHandler>(_selected.Get(), "OnTextEditing",
                                               [&](ITextInputHandler& h) { h.OnTextEditing(e.Text, e.Cursor); });
                } else if constexpr (std::is_same_v<E, KeyPress>) {
                    if (TextFieldSelected())
                        Execute<ITextInputHandler>(_selected.Get(), "OnEditKey",
                                                   [&](ITextInputHandler& h) { h.OnEditKey(e.Key); });
                    else
                        PageKey(e.Key);
                }
            },
            event);
    }
}

// Worked out afresh on each call: a field that was deactivated while selected stops counting at
// once, although `_selected` may still refer to it.
bool EventSystem::TextFieldSelected() const {
    GameObject* selected = _selected.Get();
    return IsLive(selected) && HasHandler<ITextInputHandler>(*selected);
}

void EventSystem::BackKeyPressed() {
    // Set before the event is raised, so a listener that asks BackKeyPressedThisFrame already gets
    // true.
    _backKeyThisFrame = true;
    RunGuarded("OnBackKey", [this] { OnBackKey.Invoke(); });
}

// Edit keys outside a text field act on the page: Backspace goes back, as in a browser, Enter
// submits, Home and End scroll the front list to its ends.
void EventSystem::PageKey(EditKey key) {
    switch (key) {
        case EditKey::Backspace:
            BackKeyPressed();
            break;
        case EditKey::Enter:
            if (FocusedControl()) {
                PressFocused();
                break;
            }
            _submitKeyThisFrame = true;
            RunGuarded("OnSubmitKey", [this] { OnSubmitKey.Invoke(); });
            break;
        case EditKey::Left:
            ArrowKeyFront(ArrowKey::Left);
            break;
        case EditKey::Right:
            ArrowKeyFront(ArrowKey::Right);
            break;
        case EditKey::Home:
            KeyScrollFront(ScrollKey::Home);
            break;
        case EditKey::End:
            KeyScrollFront(ScrollKey::End);
            break;
        default:
            break;
    }
}

// The front page covers whatever lies behind it, so the object at the middle of the screen
// belongs to it; the nearest key-scroll handler from there up that takes the key scrolls.
void EventSystem::KeyScrollFront(ScrollKey key) {
    GameObject* object = Raycast({Screen::Width() / 2, Screen::Height() / 2});
    for (GameObject* o = object; o; o = o->Parent()) {
        // An inactive object is stepped over, and the search goes on with its parent.
        if (!IsLive(o)) continue;
        bool taken = false;
        // `taken` stops the remaining handlers of the same object too; one that declines leaves
        // the key to the next handler, then to the parents.
        for (IKeyScrollHandler* handler : HandlersOn<IKeyScrollHandler>(*o))
            if (!taken) RunGuarded("OnKeyScroll", [&] { taken = handler->OnKeyScroll(key); });
        if (taken) return;
    }
}

void EventSystem::UpdatePosition(PointerEventData& data, Vector2 position) {
    // Must come before Position is overwritten. Going from (100, 200) to (103, 196) gives a Delta
    // of (3, -4): screen y runs down, so the pointer went up by 4.
    data.Delta = position - data.Position;
    data.Position = position;
    data.WorldPosition = ScreenToWorldPoint(position);
}

void EventSystem::Press(const PointerDown& e) {
    // A second press of the same pointer without a release (a lost release) ends the first
    // gesture without a click, so that nothing stays pressed or dragging.
    if (auto it = _pointers.find(e.PointerId); it != _pointers.end()) {
        PointerEventData lost = it->second;
        _pointers.erase(it);
        if (GameObject* press = lost.PointerPress.Get())
            Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(lost); });
        if (lost.Dragging)
            Execute<IEndDragHandler>(lost.PointerDrag.Get(), "OnEndDrag",
                                     [&](IEndDragHandler& h) { h.OnEndDrag(lost); });
    }
    PointerEventData& d = _pointers[e.PointerId];
    d = PointerEventData{};
    d.PointerId = e.PointerId;
    d.Position = d.PressPosition = e.Position;
    d.WorldPosition = d.PressWorldPosition = ScreenToWorldPoint(e.Position);
    d.EligibleForClick = true;
    if (e.PointerId == 0) {
        _pointerDownThisFrame = true;
        _lastPointerDown = e.Position;
    }
    GameObject* hit = Raycast(e.Position);
    d.PointerCurrentRaycast = d.PointerPressRaycast = d.RawPointerPress = Ref<GameObject>(hit);

    // The pointer takes over from the keys: the ring goes, and the next Tab starts from here.
    if (e.PointerId == 0) {
        if (_focusShown) _runtime.RequestFrame();
        _focusShown = false;
        for (GameObject* o = hit; o; o = o->Parent())
            if (IsLive(o) && o->GetComponent<Selectable>()) {
                _focused = Ref<GameObject>(o);
                break;
            }
    }

    GameObject* toSelect = HandlerAbove<ISelectHandler>(hit);
    if (toSelect != _selected.Get()) SetSelected(toSelect);

    GameObject* press = HandlerAbove<IPointerDownHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    else
        press = HandlerAbove<IPointerClickHandler>(hit);
    d.PointerPress = Ref<GameObject>(press);

    GameObject* drag = HandlerAbove<IDragHandler>(hit);
    d.PointerDrag = Ref<GameObject>(drag);
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, "OnInitializePotentialDrag",
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(int pointerId, Vector2 position) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;  // hovering: nothing listens to it
    PointerEventData& d = it->second;
    if (position == d.Position) return;
    UpdatePosition(d, position);
    Drag(d);
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.PointerDrag.Get();
    if (!drag) return;
    if (!d.Dragging) {
        const Vector2 moved = d.Position - d.PressPosition;
        // Compares squares to spare the root. With the default threshold of 10, a move by (6, 8)
        // gives 36 + 64 = 100, which just begins the drag.
        const bool beyond = moved.X * moved.X + moved.Y * moved.Y >= _dragThreshold * _dragThreshold;
        if (d.UseDragThreshold && !beyond) return;
        // OnBeginDrag still sees Dragging as false; the flag is set after it. The same move then
        // goes on to OnDrag below.
        Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.Dragging = true;
        d.EligibleForClick = false;  // a drag is never also a click
    }
    // If one object is both pressed and dragged it stays pressed, and gets its OnPointerUp at the
    // release instead.
    if (GameObject* press = d.PointerPress.Get(); press != drag) {
        if (press) Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.EligibleForClick = false;
        d.PointerPress = nullptr;
        d.RawPointerPress = nullptr;
    }
    Execute<IDragHandler>(d.PointerDrag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(const PointerUp& e) {
    auto it = _pointers.find(e.PointerId);
    if (it == _pointers.end()) return;
    if (e.Position != it->second.Position) Move(e.PointerId, e.Position);
    // The move may have run drag handlers, so the entry is looked up again rather than trusting
    // the old iterator.
    it = _pointers.find(e.PointerId);
    if (it == _pointers.end()) return;
    // The handlers get a copy and the entry is erased first, so the pointer already counts as up
    // when they ask.
    PointerEventData d = it->second;
    _pointers.erase(it);
    d.Delta = {0, 0};

    GameObject* over = Raycast(e.Position);
    d.PointerCurrentRaycast = Ref<GameObject>(over);
    GameObject* press = d.PointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = HandlerAbove<IPointerClickHandler>(over);
    // The data is passed by reference, so an OnPointerUp handler can still prevent the click by
    // clearing EligibleForClick.
    if (press && press == clickHandler && d.EligibleForClick) {
        const double now = _runtime.Time();
        // Each click is measured against the one before, not the first: clicks on one object at
        // 1.0, 1.2 and 1.4 seconds count 1, 2 and 3.
        const bool again = _lastClicked.Get() == press && now - _lastClickTime < MultiClickSeconds;
        _lastClickCount = again ? _lastClickCount + 1 : 1;
        d.ClickCount = _lastClickCount;
        d.ClickTime = _lastClickTime = now;
        _lastClicked = Ref<GameObject>(press);
        Execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.Dragging)
        Execute<IEndDragHandler>(d.PointerDrag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void EventSystem::ScrollAt(const Scroll& e) {
    // A scroll uses event data of its own and leaves `_pointers` alone, so it does not disturb a
    // press or drag in progress.
    PointerEventData d;
    d.Position = d.PressPosition = e.Position;
    d.WorldPosition = d.PressWorldPosition = ScreenToWorldPoint(e.Position);
    d.ScrollDelta = e.Delta;
    GameObject* over = Raycast(e.Position);
    d.PointerCurrentRaycast = Ref<GameObject>(over);
    GameObject* handler = HandlerAbove<IScrollHandler>(over);
    Execute<IScrollHandler>(handler, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(d); });
}

// ---- keyboard focus ------------------------------------------------------------------------

std::vector<GameObject*> EventSystem::FocusScope() const {
    if (GameObject* list = Dropdown::ExpandedList()) return {list};
    if (_focusScope) return _focusScope();
    std::vector<GameObject*> roots;
    for (Canvas* layer : Canvas::SortingCanvasesInDrawOrder())
        if (!layer->GetGameObject().Parent()) roots.push_back(&layer->GetGameObject());
    return roots;
}

bool EventSystem::InFocusScope(const GameObject& object, const std::vector<GameObject*>& scope) const {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (std::find(scope.begin(), scope.end(), o) != scope.end()) return true;
    return false;
}

Selectable* EventSystem::FocusedControl() const {
    GameObject* object = _focused.Get();
    if (!_focusShown || !IsLive(object)) return nullptr;
    auto* control = object->GetComponent<Selectable>();
    if (!control || !FocusOrder::CanHoldFocus(*control)) return nullptr;
    if (!InFocusScope(*object, FocusScope())) return nullptr;
    return control;
}

// While the ring shows and its control has left the scope (the box it was in closed, a page
// came in front), the ring moves to the control the new scope had last, when it still can hold
// it.
void EventSystem::FollowFocusScope() {
    if (!_focusShown || _rememberedFocus.empty() || FocusedControl()) return;
    const std::vector<GameObject*> scope = FocusScope();
    for (const RememberedFocus& r : _rememberedFocus) {
        GameObject* root = r.Root.Get();
        GameObject* object = r.Control.Get();
        if (!root || !IsLive(object) || std::find(scope.begin(), scope.end(), root) == scope.end()) continue;
        auto* control = object->GetComponent<Selectable>();
        if (!control || !FocusOrder::CanHoldFocus(*control)) continue;
        _focused = Ref<GameObject>(object);
        _runtime.RequestFrame();
        return;
    }
}

void EventSystem::SetFocusedControl(Selectable* control) {
    _runtime.RequestFrame();
    if (!control) {
        _focused = nullptr;
        _focusShown = false;
        return;
    }
    GameObject& object = control->GetGameObject();
    _focused = Ref<GameObject>(&object);
    _focusShown = true;
    std::erase_if(_rememberedFocus, [](const RememberedFocus& r) { return !r.Root || !r.Control; });
    for (GameObject* root : FocusScope()) {
        if (!root || !InFocusScope(object, {root})) continue;
        auto same = std::find_if(_rememberedFocus.begin(), _rememberedFocus.end(),
                                 [root](const RememberedFocus& r) { return r.Root.Get() == root; });
        if (same == _rememberedFocus.end())
            _rememberedFocus.push_back({Ref<GameObject>(root), Ref<GameObject>(&object)});
        else
            same->Control = Ref<GameObject>(&object);
    }
    FocusOrder::ScrollIntoView(*control, FocusScrollMargin);
    // A text field takes the typing once it has the focus; leaving one ends its editing.
    if (HasHandler<ISelectHandler>(object))
        SetSelected(&object);
    else if (_selected.Get())
        SetSelected(nullptr);
}

void EventSystem::MoveFocus(FocusKey key) {
    if (key == FocusKey::Press) return;
    const std::vector<Selectable*> controls = FocusOrder::Controls(FocusScope());
    if (controls.empty()) {
        SetFocusedControl(nullptr);
        return;
    }
    const int n = static_cast<int>(controls.size());
    const int step = key == FocusKey::Next ? 1 : -1;
    int at = -1;
    if (GameObject* current = _focused.Get())
        for (int i = 0; i < n; ++i)
            if (&controls[i]->GetGameObject() == current) at = i;
    // From the control focused or pressed last, round at the ends; from an end without one.
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
    SetFocusedControl(controls[static_cast<size_t>(next)]);
}

void EventSystem::FocusKeyPressed(FocusKey key) {
    if (key != FocusKey::Press) {
        MoveFocus(key);
        return;
    }
    // Space typed into a text field is text (it comes as TextInput too).
    if (TextFieldSelected()) return;
    if (FocusedControl())
        PressFocused();
    else
        KeyScrollFront(ScrollKey::PageDown);
}

// A tap in the middle of the focused control: its own handlers get the press, the release and
// the click, whatever lies on top of it. A text field is selected for typing instead; a control
// that takes no clicks (a slider, which the arrow keys move) is left as it is.
void EventSystem::PressFocused() {
    Selectable* control = FocusedControl();
    if (!control) return;
    GameObject* object = &control->GetGameObject();
    if (HasHandler<ITextInputHandler>(*object)) {
        SetSelected(object);
        return;
    }
    if (!HasHandler<IPointerClickHandler>(*object)) return;
    const ScreenRect rect = control->GetRectTransform().GetScreenRect();
    PointerEventData d;
    d.PointerId = -1;
    d.Position = d.PressPosition = {rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
    d.WorldPosition = d.PressWorldPosition = ScreenToWorldPoint(d.Position);
    d.PointerPress = d.RawPointerPress = d.PointerCurrentRaycast = d.PointerPressRaycast = Ref<GameObject>(object);
    d.EligibleForClick = true;
    d.ClickCount = 1;
    d.ClickTime = _runtime.Time();
    Execute<IPointerDownHandler>(object, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    Execute<IPointerUpHandler>(object, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Execute<IPointerClickHandler>(object, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    _runtime.RequestFrame();
}

// First the handlers from the focused control up, then every handler of the scope in reading
// order of their objects (the first that takes the key ends the search).
void EventSystem::ArrowKeyFront(ArrowKey key) {
    auto offer = [&](GameObject& o) {
        bool taken = false;
        for (IArrowKeyHandler* handler : HandlersOn<IArrowKeyHandler>(o))
            if (!taken) RunGuarded("OnArrowKey", [&] { taken = handler->OnArrowKey(key); });
        return taken;
    };
    const std::vector<GameObject*> scope = FocusScope();
    if (Selectable* focused = FocusedControl())
        for (GameObject* o = &focused->GetGameObject(); o; o = o->Parent()) {
            if (IsLive(o) && offer(*o)) return;
            if (std::find(scope.begin(), scope.end(), o) != scope.end()) break;
        }
    struct Placed {
        GameObject* Object;
        ScreenRect Rect;
    };
    std::vector<Placed> handlers;
    std::vector<GameObject*> pending(scope.rbegin(), scope.rend());
    while (!pending.empty()) {
        GameObject* o = pending.back();
        pending.pop_back();
        if (!o || o->IsDestroyed() || !o->ActiveSelf()) continue;
        if (HasHandler<IArrowKeyHandler>(*o)) {
            const RectTransform* rt = RectTransform::Find(*o);
            const ScreenRect rect = rt ? rt->GetScreenRect() : ScreenRect{};
            if (rt && rect.Overlaps({0, 0, LogicalScreenWidth(), LogicalScreenHeight()}) &&
                CanvasGroup::AlphaInHierarchy(*o) > 0)
                handlers.push_back({o, rect});
        }
        for (size_t i = o->ChildCount(); i-- > 0;) pending.push_back(&o->GetChild(i));
    }
    std::stable_sort(handlers.begin(), handlers.end(), [](const Placed& a, const Placed& b) {
        return a.Rect.Y != b.Rect.Y ? a.Rect.Y < b.Rect.Y : a.Rect.X < b.Rect.X;
    });
    for (const Placed& p : handlers)
        if (IsLive(p.Object) && offer(*p.Object)) return;
}

// ---- hover ---------------------------------------------------------------------------------

void EventSystem::Hover(Vector2 position) {
    GameObject* over = nullptr;
    for (GameObject* o = Raycast(position); o; o = o->Parent())
        if (auto* control = IsLive(o) ? o->GetComponent<Selectable>() : nullptr) {
            if (!FocusOrder::IsBackdrop(*control)) over = o;
            break;
        }
    if (over == _hovered.Get()) return;
    _hovered = Ref<GameObject>(over);
    _runtime.RequestFrame();
}

// ---- selection -----------------------------------------------------------------------------

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) return;
    // Changed before OnDeselect runs, so that handler already sees the new selection, and a nested
    // SetSelected starts from it.
    _selected = Ref<GameObject>(object);
    if (previous) Execute<IDeselectHandler>(previous, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else meanwhile.
    if (_selected.Get() != object) return;
    if (object) Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
    // Read again because OnSelect may have moved the selection on; text input must follow whatever
    // is selected now.
    GameObject* now = _selected.Get();
    SetTextInput(IsLive(now) && HasHandler<ITextInputHandler>(*now));
}

void EventSystem::SetTextInput(bool active) {
    if (active == _textInputActive) return;
    // Recorded even when SDL's video is not running, so IsTextInputActive answers the same way in
    // headless runs.
    _textInputActive = active;
    // Without a window (headless runs, tests) there is no text input to switch.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine

#pragma once
// EventSystem: turns the input queue into UI events, once a frame in the Input phase.
//
// Pointers: a press raycasts (UIRaycaster.h) and sends OnPointerDown up the tree from the hit
// object; the press also selects the nearest selectable object under it (deselecting the
// previous one). Moving the pointer farther than DragThreshold from the press starts a drag on
// the nearest drag handler: OnBeginDrag, then OnDrag for this and every later move (the press
// handler, when it is another object, gets OnPointerUp then and no click). Releasing sends
// OnPointerUp, then OnPointerClick when the release is over the pressed handler and no drag
// began (a drag is never also a click), then OnEndDrag when one did. A release at a new
// position counts as a move first. Scroll wheel events go to the nearest scroll handler under
// the pointer.
// Keys: the back key raises OnBackKey; text, IME composition and edit keys go to the selected
// object's text-input handlers. Text input (SDL_StartTextInput) is on while such an object is
// selected. Without a selected text field, Backspace is the back key too, Enter raises
// OnSubmitKey, and Home, End and the scroll keys (KeyScroll) go to the nearest key-scroll
// handler (KeyScrollHandler.h) up from the object at the middle of the screen; scroll keys are
// ignored while a text field is selected.
// Keyboard focus (FocusOrder.h): Tab and Shift+Tab move the focus through the controls of the
// focus scope in reading order, round at the ends, scroll the control into view and show the
// focus ring around it; a text field that gets the focus is selected too. Enter and Space press
// the focused control as a tap would (a text field is selected instead); without a shown focus
// Enter raises OnSubmitKey and Space scrolls a page. Left and Right go to the arrow-key handlers
// (ArrowKeyHandler.h). A press of the pointer hides the ring; the next Tab goes on from the
// control pressed. The scope is the list of an open drop-down, else what SetFocusScope names,
// else every layer. Each scope root remembers its last focused control: when a box or a page
// in front goes away, the ring comes back where it was on the one behind.
// Hover: the pointer moving with no button down marks the nearest Selectable under it
// (Selectable::IsHovered), which shows it by its tint.
//
// Handlers run inside the engine's guard; a handler may destroy objects, including the one
// being pressed or dragged, and the rest of the gesture then goes nowhere.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/ArrowKeyHandler.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

class Runtime;
class Selectable;

class EventSystem final : public Component {
public:
    explicit EventSystem(Runtime& runtime);
    // The installed event system, or null.
    static EventSystem* Current();

    Event<> OnBackKey;
    // Enter outside a text field: the page in front presses its main button.
    Event<> OnSubmitKey;

    // Logical pixels the pointer must move from the press before a drag begins; default 10.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The topmost raycast target under a point of the logical screen, or null.
    GameObject* Raycast(Vector2 screenPoint) const { return UIRaycaster::Raycast(screenPoint).Object; }

    GameObject* CurrentSelected() const { return _selected.Get(); }
    // Deselects the current object (OnDeselect) and selects `object` (OnSelect); null clears.
    void SetSelected(GameObject* object);
    bool IsTextInputActive() const { return _textInputActive; }

    // The control that holds the keyboard focus while the ring shows it, or null.
    Selectable* FocusedControl() const;
    // Gives `control` the focus and shows the ring, scrolling it into view (null: no focus).
    void SetFocusedControl(Selectable* control);
    // Moves the focus as Tab (FocusKey::Next) or Shift+Tab (Previous) does.
    void MoveFocus(FocusKey key);
    // The roots whose subtrees hold the controls the focus goes through: the page in front and
    // the boxes over it. Called at every key; an empty answer leaves nothing to focus.
    void SetFocusScope(std::function<std::vector<GameObject*>()> scope) { _focusScope = std::move(scope); }
    std::vector<GameObject*> FocusScope() const;
    const FocusRingStyle& FocusRing() const { return _focusRing; }
    void SetFocusRing(const FocusRingStyle& style) { _focusRing = style; }
    // The Selectable under the hovering pointer, or null.
    GameObject* HoveredObject() const { return _hovered.Get(); }

    // Facts about the current frame's input, valid from its Input phase on.
    bool PointerWentDownThisFrame() const { return _pointerDownThisFrame; }  // pointer 0
    Vector2 LastPointerDownPosition() const { return _lastPointerDown; }     // screen
    bool BackKeyPressedThisFrame() const { return _backKeyThisFrame; }
    bool SubmitKeyPressedThisFrame() const { return _submitKeyThisFrame; }
    bool IsPointerDown(int pointerId) const { return _pointers.count(pointerId) != 0; }

    // The Input phase: handles everything queued in InputQueue::Instance().
    void ProcessInput();

    void Awake() override;
    void OnDestroy() override;

private:
    void Press(const PointerDown& e);
    void Move(int pointerId, Vector2 position);
    void Release(const PointerUp& e);
    void ScrollAt(const Scroll& e);
    void Drag(PointerEventData& data);
    void SetTextInput(bool active);
    bool TextFieldSelected() const;
    void BackKeyPressed();
    void PageKey(EditKey key);
    void KeyScrollFront(ScrollKey key);
    void FocusKeyPressed(FocusKey key);
    void ArrowKeyFront(ArrowKey key);
    void PressFocused();
    void Hover(Vector2 position);
    bool InFocusScope(const GameObject& object, const std::vector<GameObject*>& scope) const;
    void FollowFocusScope();
    void UpdatePosition(PointerEventData& data, Vector2 position);

    Runtime& _runtime;
    int _hooks[3] = {0, 0, 0};
    float _dragThreshold = 10;
    std::map<int, PointerEventData> _pointers;
    Ref<GameObject> _selected;
    Ref<GameObject> _focused;  // a Selectable's object
    bool _focusShown = false;
    std::function<std::vector<GameObject*>()> _focusScope;
    struct RememberedFocus {
        Ref<GameObject> Root, Control;
    };
    std::vector<RememberedFocus> _rememberedFocus;  // one a scope root
    FocusRingStyle _focusRing;
    Ref<GameObject> _hovered;
    Ref<GameObject> _lastClicked;
    double _lastClickTime = 0;
    int _lastClickCount = 0;
    bool _textInputActive = false;
    bool _pointerDownThisFrame = false;
    bool _backKeyThisFrame = false;
    bool _submitKeyThisFrame = false;
    Vector2 _lastPointerDown;
};

}  // namespace engine

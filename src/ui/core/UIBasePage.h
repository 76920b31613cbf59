#pragma once
// UIBasePage: a screen of the app as a plain object with its own logic. The widgets it shows live
// in an element container (a scene object) that the page makes on first use and destroys when
// it is disposed. A page is made for one visit: hiding it disposes it when its hide animation
// ends, and the next visit constructs a new page object.
//
// Ownership: pages are owned through std::shared_ptr -- by the stack that shows them, and while
// they hide, by their own hide-end subscription, which keeps the page alive until Dispose has
// run. Make pages with std::make_shared. Callbacks that can outlive a page hold a weak pointer
// or check IsDisposed.
//
// States:
//   Constructed --Show (by a stack)--> in stack (IsInStack) --Hide (by a stack)--> hiding
//   --end of the hide animation--> Disposed (IsDisposed; never reset)
// Dispose may also come straight from Constructed or in stack: a full-screen page disposes the
// overlays still on its local stack when it is disposed itself.
//
// Concrete pages follow one contract: a static `Creator` (ICreation of their container type)
// set by the page's creator component; an `ElementsContainer()` accessor that yields null once
// disposed, makes the container through Creator when there is none or its object was destroyed,
// and wires the container's widgets then (back, close and background buttons to
// OnEscapePressed); and a Dispose override that runs the base class's Dispose first, then
// cancels the page's pending work and destroys the container's object.

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class RectTransform;
}

namespace app {

class BaseElementsContainer;
class BasePageAnimator;

class UIBasePage : public std::enable_shared_from_this<UIBasePage> {
public:
    virtual ~UIBasePage();
    UIBasePage(const UIBasePage&) = delete;
    UIBasePage& operator=(const UIBasePage&) = delete;

    // True from Show until Hide.
    bool IsInStack() const { return _isInStack; }
    // True from Dispose on.
    bool IsDisposed() const { return _isDisposed; }

    // The rectangle of the page's container. Reading it creates the container when the page has
    // none yet; null once the page is disposed.
    engine::RectTransform* Transform();

    // Called by the stacks only.
    virtual void Show();
    virtual void Hide();
    // The back key (through UIEscapeKeyHandler) and the page's back, close and background
    // buttons. Does nothing here.
    virtual void OnEscapePressed();
    // Called when the hide animation ends, and by a full-screen page for the overlays still on
    // its local stack. Sets IsDisposed here.
    virtual void Dispose();

protected:
    UIBasePage() = default;

    // The page's container (see the concrete page contract above); null once disposed.
    virtual BaseElementsContainer* GetBaseElementsContainer() = 0;

    void SetIsInStack(bool value) { _isInStack = value; }
    // The page's class name, for error messages.
    std::string ClassName() const;
    // Subscribes this page's Dispose (the most derived override) to the end of `animator`'s
    // hide. The subscription owns the page until it fires, then removes itself, so a page taken
    // off its stack lives exactly until its hide has ended. Throws std::bad_weak_ptr when the
    // page is not owned by a std::shared_ptr.
    void DisposeAtHideEnd(BasePageAnimator& animator);

private:
    engine::Subscription _hideEnd;  // DisposeAtHideEnd's, while the hide runs
    bool _isInStack = false;
    bool _isDisposed = false;
};

}  // namespace app

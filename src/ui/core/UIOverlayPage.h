#pragma once
// UIOverlayPage: a page drawn over the full-screen page that opened it (its parent), inside the
// parent's canvas, on the parent's local stack. Opening an overlay does not move the parent out.
// Overlays show and hide; they are never moved out or in, and closing one requests no ad.
//
// The parent is held weakly (it owns this overlay through its local stack); pages outlive their
// overlays except while an overlay's hide is still running, when Parent() may be null.

#include <memory>

#include "ui/core/UIBasePage.h"

namespace app {

class LocalPageStack;
class OverlayPageElementsContainer;
class UISimplePage;

class UIOverlayPage : public UIBasePage {
public:
    // `parent` must be owned by a std::shared_ptr (ArgumentException otherwise).
    explicit UIOverlayPage(UISimplePage& parent);

    // The page over which this overlay is shown; null once that page object is gone.
    std::shared_ptr<UISimplePage> Parent() const { return _parent.lock(); }
    // The stack that holds this overlay: the parent's local stack (despite its name). Throws
    // InvalidOperationException once the parent is gone.
    app::LocalPageStack& MainPageStack() const;

    // IsInStack, then the animator's show. Throws InvalidOperationException when there is no
    // container or it has no OverlayPageAnimator.
    void Show() override;
    // IsInStack off, Dispose subscribed to the end of the hide, then the animator's hide.
    void Hide() override;
    // Hides the parent's top overlay (this one, when the call comes from the back key) when the
    // container's IsHideByEscape is set.
    void OnEscapePressed() override;

protected:
    BaseElementsContainer* GetBaseElementsContainer() final;
    virtual OverlayPageElementsContainer* GetOverlayPageElementsContainer() = 0;

private:
    OverlayPageElementsContainer& RequireContainer(const char* operation);

    std::weak_ptr<UISimplePage> _parent;
};

}  // namespace app

/*
 * Runs an overlay's visit on its parent's local stack. Show and Hide set the base state, then
 * fetch the container through RequireContainer and pass the work to its animator. The back key
 * goes to the parent's stack, which in turn hides the overlay.
 */
#include "ui/core/UIOverlayPage.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "ui/core/LocalPageStack.h"
#include "ui/core/OverlayPageAnimator.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/core/UISimplePage.h"

namespace app {

// The lock gives null when no shared_ptr owns the parent yet, which is also the case inside the
// parent's own constructor, so overlays cannot be made there.
UIOverlayPage::UIOverlayPage(UISimplePage& parent)
    : _parent(std::static_pointer_cast<UISimplePage>(parent.weak_from_this().lock())) {
    if (_parent.expired())
        throw engine::ArgumentException("UIOverlayPage: the parent page is not owned by a std::shared_ptr");
}

app::LocalPageStack& UIOverlayPage::MainPageStack() const {
    std::shared_ptr<UISimplePage> parent = Parent();
    if (!parent) throw engine::InvalidOperationException("UIOverlayPage.MainPageStack: the parent page is gone");
    return parent->LocalPageStack();
}

BaseElementsContainer* UIOverlayPage::GetBaseElementsContainer() { return GetOverlayPageElementsContainer(); }

// Turns a missing container or animator into an exception that names the operation and the
// concrete class, so callers can use Animator() without a check.
OverlayPageElementsContainer& UIOverlayPage::RequireContainer(const char* operation) {
    OverlayPageElementsContainer* container = GetOverlayPageElementsContainer();
    if (!container)
        throw engine::InvalidOperationException(
            std::string(operation) + ": " + ClassName() +
            (IsDisposed() ? " is disposed" : " has no container (is its Creator set?)"));
    if (!container->Animator())
        throw engine::InvalidOperationException(std::string(operation) + ": the container of " + ClassName() +
                                                " has no OverlayPageAnimator");
    return *container;
}

void UIOverlayPage::Show() {
    UIBasePage::Show();
    RequireContainer("UIOverlayPage.Show").Animator()->Show();
}

void UIOverlayPage::Hide() {
    UIBasePage::Hide();
    OverlayPageAnimator& animator = *RequireContainer("UIOverlayPage.Hide").Animator();
    // Subscribed before the hide starts: an end raised within Hide would otherwise be missed, and
    // the overlay would not be disposed.
    DisposeAtHideEnd(animator);
    animator.Hide();
}

void UIOverlayPage::OnEscapePressed() {
    OverlayPageElementsContainer* container = GetOverlayPageElementsContainer();
    if (!container || !container->IsHideByEscape()) return;
    if (std::shared_ptr<UISimplePage> parent = Parent()) parent->LocalPageStack().HideLast();
}

}  // namespace app

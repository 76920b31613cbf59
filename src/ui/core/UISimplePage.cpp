/*
 * Connects a full-screen page to its container's animator. Show, Hide, MoveOut and MoveIn go
 * through RequireContainer, which throws when there is nothing to animate. Hide also arranges the
 * disposal and may request an interstitial, and Dispose carries the overlays along.
 */
#include "ui/core/UISimplePage.h"

#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "engine/core/Exceptions.h"
#include "ui/core/SimplePageAnimator.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/SimplePageStack.h"

namespace app {

BaseElementsContainer* UISimplePage::GetBaseElementsContainer() { return GetSimplePageElementsContainer(); }

SimplePageElementsContainer& UISimplePage::RequireContainer(const char* operation) {
    SimplePageElementsContainer* container = GetSimplePageElementsContainer();
    if (!container)
        throw engine::InvalidOperationException(
            std::string(operation) + ": " + ClassName() +
            (IsDisposed() ? " is disposed" : " has no container (is its Creator set?)"));
    if (!container->Animator())
        throw engine::InvalidOperationException(std::string(operation) + ": the container of " + ClassName() +
                                                " has no SimplePageAnimator");
    return *container;
}

// Uses the plain accessor instead of RequireContainer, so a page without a container answers false
// and does not throw.
bool UISimplePage::IsShowInterAdAfterHide() {
    SimplePageElementsContainer* container = GetSimplePageElementsContainer();
    return container && container->IsShowInterAdAfterHide();
}

void UISimplePage::Show() {
    UIBasePage::Show();
    RequireContainer("UISimplePage.Show").Animator()->Show();
}

void UISimplePage::Hide() {
    UIBasePage::Hide();
    SimplePageElementsContainer& container = RequireContainer("UISimplePage.Hide");
    SimplePageAnimator& animator = *container.Animator();
    // Copied before the hide starts, because a hide that ended within the call would dispose the
    // page and destroy the container this reference points to.
    const bool showInterAd = container.IsShowInterAdAfterHide();
    // Has to precede Hide, so that even an end raised at once finds the subscription.
    DisposeAtHideEnd(animator);
    animator.Hide();
    if (showInterAd) RequestInterAdAfterHide();
}

void UISimplePage::RequestInterAdAfterHide() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterAd(nullptr);
}

void UISimplePage::MoveOut() { RequireContainer("UISimplePage.MoveOut").Animator()->MoveOut(); }

void UISimplePage::MoveIn() { RequireContainer("UISimplePage.MoveIn").Animator()->MoveIn(); }

void UISimplePage::OnEscapePressed() {
    SimplePageElementsContainer* container = GetSimplePageElementsContainer();
    if (container && container->IsHideByEscape()) _mainPageStack->HideLast();
}

void UISimplePage::Dispose() {
    // A copy: an overlay's Dispose may run page code that touches this stack.
    std::vector<std::shared_ptr<UIBasePage>> overlays(_localPageStack.begin(), _localPageStack.end());
    // Overlays are disposed before the page is marked, so their Dispose code still finds a parent
    // that is not disposed.
    for (const auto& overlay : overlays) overlay->Dispose();
    UIBasePage::Dispose();
}

}  // namespace app

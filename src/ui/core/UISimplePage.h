#pragma once
// UISimplePage: a full-screen page. It lives on the main page stack, which moves it out while a
// page is shown above it and back in when that page is hidden, and it owns the local stack of
// the overlays opened over it.
//
// States (see UIBasePage.h for the common ones):
//   shown (top) --MoveOut--> moved out (container inactive once the move-out ends)
//   moved out --MoveIn--> shown (top) again
// Input follows the animator's start events (the container switches it): on at the start of
// a show or move-in, off at the start of a hide or move-out.

#include "ui/core/LocalPageStack.h"
#include "ui/core/UIBasePage.h"

namespace app {

class SimplePageElementsContainer;
class SimplePageStack;

class UISimplePage : public UIBasePage {
public:
    // `mainPageStack` is the stack the page is made for: SimplePageStack::PageStack(), or the
    // opening page's MainPageStack().
    explicit UISimplePage(SimplePageStack& mainPageStack) : _mainPageStack(&mainPageStack) {}

    SimplePageStack& MainPageStack() const { return *_mainPageStack; }
    // The overlays opened over this page, bottom first.
    app::LocalPageStack& LocalPageStack() { return _localPageStack; }
    const app::LocalPageStack& LocalPageStack() const { return _localPageStack; }
    // The container's flag (reading it creates the container); false once disposed.
    bool IsShowInterAdAfterHide();

    // IsInStack, then the animator's show. Throws InvalidOperationException when there is no
    // container (disposed, or no Creator) or the container has no SimplePageAnimator.
    void Show() override;
    // IsInStack off, Dispose subscribed to the end of the hide, the animator's hide, and an
    // interstitial request when the container asks for one (the ads controller decides whether
    // one shows; the page does not wait).
    void Hide() override;
    // Closes the page through its stack when the container's IsHideByEscape is set. It does not
    // check that this is the top page: only the top page gets the back key, and covered pages
    // take no taps.
    void OnEscapePressed() override;
    // Disposes the overlays still on the local stack, bottom first, without hiding them or
    // taking them off the stack; then IsDisposed.
    void Dispose() override;
    // Called by SimplePageStack only.
    virtual void MoveIn();
    virtual void MoveOut();

protected:
    BaseElementsContainer* GetBaseElementsContainer() final;
    virtual SimplePageElementsContainer* GetSimplePageElementsContainer() = 0;
    // The interstitial request of Hide: AdsController::Instance()->ShowInterAd with no result
    // callback (nothing when the scene has no ads controller).
    virtual void RequestInterAdAfterHide();

private:
    SimplePageElementsContainer& RequireContainer(const char* operation);

    SimplePageStack* _mainPageStack;
    app::LocalPageStack _localPageStack;
};

}  // namespace app

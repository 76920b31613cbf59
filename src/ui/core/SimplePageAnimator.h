#pragma once
// SimplePageAnimator: the animator of full-screen pages. Besides showing and hiding, a page
// steps aside while another page is on top (MoveOut) and comes back (MoveIn). A move-out ends
// by deactivating the page object (before its end event); a move-in activates it.

#include "ui/core/BasePageAnimator.h"

namespace app {

class SimplePageAnimator : public BasePageAnimator {
public:
    engine::Event<> OnMoveOutAnimationStart;
    engine::Event<> OnMoveOutAnimationEnd;
    engine::Event<> OnMoveInAnimationStart;
    engine::Event<> OnMoveInAnimationEnd;

    virtual void MoveOut();
    virtual void MoveIn();

protected:
    void InvokeOnMoveOutAnimationEnd() { Raise(OnMoveOutAnimationEnd); }
    void InvokeOnMoveInAnimationEnd() { Raise(OnMoveInAnimationEnd); }
    // The end of a move-out: the page object goes inactive, then the event.
    void EndMoveOut();
};

}  // namespace app

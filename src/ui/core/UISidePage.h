#pragma once
// UISidePage: an overlay whose panel slides in from an edge of the screen and can be dragged
// back out (see SidePageDraggableElement and SidePagePositionAnimator). Its owner subscribes
// OnEscapePressed to the panel's OnEndHideSwipe, so a hiding gesture closes the page through its
// local stack like the back key.

#include "ui/core/UIOverlayPage.h"

namespace app {

class SidePageElementsContainer;

class UISidePage : public UIOverlayPage {
public:
    explicit UISidePage(UISimplePage& parent) : UIOverlayPage(parent) {}

protected:
    OverlayPageElementsContainer* GetOverlayPageElementsContainer() final;
    virtual SidePageElementsContainer* GetSidePageElementsContainer() = 0;
};

}  // namespace app

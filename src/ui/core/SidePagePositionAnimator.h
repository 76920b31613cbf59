#pragma once
// SidePagePositionAnimator: slides a side page's panel (not the container it sits on) between
// its hide and show borders, and reports the panel's progress on every step of the slide so the
// background fades along.
//
// A move to a target T is a sequence of two tweens, the panel's local x to T.x and then its
// local y to T.y, each over the full Duration with its own curve, whatever the distance left:
// every move lasts 2 x Duration.
//
//   Show       draggable; the panel jumps to the hide border and moves to the show border (the
//              panel can be dragged while it slides in); OnShowAnimationEnd when it ends.
//   Hide       not draggable; moves from where the panel is to the hide border; when it ends,
//              draggable again, then OnHideAnimationEnd.
//   show again a drag ended without a hiding gesture: moves from where the panel is to the show
//              border. The running sequence is not stopped, and no start or end event is raised.

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/core/SideMenuAnimationParameters.h"
#include "ui/core/SidePageAnimator.h"

namespace app {

class SidePageDraggableElement;

class SidePagePositionAnimator : public SidePageAnimator {
public:
    // `sideMenuElement` is the panel it moves; both are set in the editor.
    explicit SidePagePositionAnimator(SideMenuAnimationParameters animationParameters = {},
                                      SidePageDraggableElement* sideMenuElement = nullptr)
        : _animationParameters(std::move(animationParameters)), _sideMenuElement(sideMenuElement) {}

    // The panel it moves. Setting it after creation moves the show-again subscription along.
    SidePageDraggableElement* SideMenuElement() const { return _sideMenuElement.Get(); }
    void SetSideMenuElement(SidePageDraggableElement* element);

    const SideMenuAnimationParameters& AnimationParameters() const { return _animationParameters; }
    void SetAnimationParameters(SideMenuAnimationParameters value) { _animationParameters = std::move(value); }

    // Creation: the base step, then the show-again step subscribed to the panel's end of a
    // showing drag.
    void Awake() override;
    void Show() override;
    void Hide() override;

private:
    void Follow();
    void ShowAgain();
    std::shared_ptr<engine::Sequence> BuildMove(engine::Vector2 target);

    SideMenuAnimationParameters _animationParameters;
    engine::Ref<SidePageDraggableElement> _sideMenuElement;
    engine::Subscription _showSwipe;
    bool _created = false;
};

}  // namespace app

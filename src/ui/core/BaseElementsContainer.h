#pragma once
// BaseElementsContainer: the view side of a page. It sits on the root of a template object that
// holds the page's widgets, next to the page's canvas group and animator, and switches input on
// and off as the animator starts its animations: on when a show starts, off when a hide starts.
// Switching input means the canvas group's blocks-raycasts flag only, so a container that is
// animating out stays visible but no longer takes taps.
//
// Composition: the container finds the canvas group and the animator when it is created, which
// in this engine is the moment it is added to an active object. Templates therefore add the
// CanvasGroup and the animator before the container (widgets may come later).

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace app {

class BasePageAnimator;

class BaseElementsContainer : public engine::UIBehaviour {
public:
    // The animator on the same object; null when the template has none.
    BasePageAnimator* Animator() const { return _animator.Get(); }

    // The layout parent of the container's rectangle (null: none). Setting it keeps the local
    // position, rotation and scale, and makes the container the parent's last child, so it is
    // drawn above the parent's other widgets.
    engine::RectTransform* Parent() const;
    void SetParent(engine::RectTransform* parent);

    // The canvas group on the same object; null when the template has none.
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

    // Called by the container itself from the animator's start events.
    virtual void EnableInteraction(bool isEnable);

    // The creation step: finds the canvas group and the animator and subscribes to the start
    // of the show and of the hide. Overrides run it first.
    void Awake() override;

protected:
    // Subscribes EnableInteraction(isEnable) to `event` for the life of this container; the
    // handler is skipped once the container has been destroyed.
    void EnableInteractionOn(engine::Event<>& event, bool isEnable);

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<BasePageAnimator> _animator;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace app

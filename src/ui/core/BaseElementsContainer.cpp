/*
 * Ties an element container's input to the page animator on the same object: its canvas group
 * starts blocking raycasts when a show animation starts and stops when a hide animation starts.
 * Without an animator nothing is subscribed, and without a canvas group the switch does nothing.
 */
#include "ui/core/BaseElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/BasePageAnimator.h"

namespace app {

void BaseElementsContainer::Awake() {
    engine::UIBehaviour::Awake();
    // Both components are looked up once, so one added after Awake is not noticed.
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    _animator = GetGameObject().GetComponent<BasePageAnimator>();
    if (auto* animator = _animator.Get()) {
        EnableInteractionOn(animator->OnShowAnimationStart, true);
        EnableInteractionOn(animator->OnHideAnimationStart, false);
    }
}

void BaseElementsContainer::EnableInteractionOn(engine::Event<>& event, bool isEnable) {
    // The callback tests a Ref instead of using a bare `this`, since the event may fire after the
    // container is gone.
    engine::Ref<BaseElementsContainer> self(this);
    _subscriptions.push_back(event.Listen([self, isEnable] {
        if (self) self->EnableInteraction(isEnable);
    }));
}

void BaseElementsContainer::EnableInteraction(bool isEnable) {
    if (auto* group = _canvasGroup.Get()) group->SetBlocksRaycasts(isEnable);
}

engine::RectTransform* BaseElementsContainer::Parent() const { return GetRectTransform().Parent(); }

void BaseElementsContainer::SetParent(engine::RectTransform* parent) {
    GetRectTransform().SetParent(parent, engine::ParentPlacement::KeepLocal);
}

}  // namespace app

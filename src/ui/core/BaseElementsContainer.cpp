#include "ui/core/BaseElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/BasePageAnimator.h"

namespace app {

void BaseElementsContainer::Awake() {
    engine::UIBehaviour::Awake();
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    _animator = GetGameObject().GetComponent<BasePageAnimator>();
    if (auto* animator = _animator.Get()) {
        EnableInteractionOn(*animator, animator->OnShowAnimationStart, true);
        EnableInteractionOn(*animator, animator->OnHideAnimationStart, false);
    }
}

void BaseElementsContainer::OnDestroy() {
    for (auto& subscription : _subscriptions)
        if (subscription.Owner) subscription.Source->Unsubscribe(subscription.Handle);
    _subscriptions.clear();
    engine::UIBehaviour::OnDestroy();
}

void BaseElementsContainer::EnableInteractionOn(BasePageAnimator& animator, engine::Event<>& event, bool isEnable) {
    engine::Ref<BaseElementsContainer> self(this);
    auto handle = event.Subscribe([self, isEnable] {
        if (self) self->EnableInteraction(isEnable);
    });
    _subscriptions.push_back({engine::Ref<BasePageAnimator>(animator), &event, handle});
}

void BaseElementsContainer::EnableInteraction(bool isEnable) {
    if (auto* group = _canvasGroup.Get()) group->SetBlocksRaycasts(isEnable);
}

engine::RectTransform* BaseElementsContainer::Parent() const { return GetRectTransform().Parent(); }

void BaseElementsContainer::SetParent(engine::RectTransform* parent) {
    GetRectTransform().SetParent(parent, engine::ParentPlacement::KeepLocal);
}

}  // namespace app

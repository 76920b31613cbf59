#include "ui/core/SidePageBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/SidePageDraggableElement.h"

namespace app {

void SidePageBackground::Awake() {
    _created = true;
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    Follow();
}

void SidePageBackground::OnDestroy() { Unfollow(); }

void SidePageBackground::SetSideDraggableElement(SidePageDraggableElement* element) {
    Unfollow();
    _sideDraggableElement = element;
    if (_created) Follow();
}

void SidePageBackground::Follow() {
    auto* element = _sideDraggableElement.Get();
    if (!element) return;
    engine::Ref<SidePageBackground> self(this);
    _progressHandle = element->OnProgress.Subscribe([self](float progress) {
        if (self) self->UpdateAlpha(progress);
    });
}

void SidePageBackground::Unfollow() {
    if (auto* element = _sideDraggableElement.Get()) element->OnProgress.Unsubscribe(_progressHandle);
    _progressHandle = {};
}

void SidePageBackground::UpdateAlpha(float alpha) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

}  // namespace app

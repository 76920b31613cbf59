#include "ui/core/SidePageBackground.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/SidePageDraggableElement.h"

namespace app {

void SidePageBackground::Awake() {
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (auto* element = _sideDraggableElement.Get()) {
        engine::Ref<SidePageBackground> self(this);
        _progressHandle = element->OnProgress.Subscribe([self](float progress) {
            if (self) self->UpdateAlpha(progress);
        });
    }
}

void SidePageBackground::OnDestroy() {
    if (auto* element = _sideDraggableElement.Get()) element->OnProgress.Unsubscribe(_progressHandle);
}

void SidePageBackground::UpdateAlpha(float alpha) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

}  // namespace app

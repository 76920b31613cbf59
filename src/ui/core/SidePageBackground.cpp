/*
 * Copies a panel's progress into the alpha of the canvas group on its own object, through one
 * subscription that is replaced when the panel changes.
 */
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

void SidePageBackground::SetSideDraggableElement(SidePageDraggableElement* element) {
    // Dropped here because Follow returns early for a null panel and would leave the old
    // subscription in place.
    _progress.Reset();
    _sideDraggableElement = element;
    // Before Awake only the panel is stored; Awake then subscribes.
    if (_created) Follow();
}

void SidePageBackground::Follow() {
    auto* element = _sideDraggableElement.Get();
    if (!element) return;
    engine::Ref<SidePageBackground> self(this);
    _progress = element->OnProgress.Listen([self](float progress) {
        if (self) self->UpdateAlpha(progress);
    });
}

void SidePageBackground::UpdateAlpha(float alpha) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

}  // namespace app

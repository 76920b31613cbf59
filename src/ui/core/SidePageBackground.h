#pragma once
// SidePageBackground: the dimmed background behind a side page's panel. Its canvas group's
// alpha follows the panel's reported progress -- 0 when the panel is hidden, 1 when shown --
// during drags and during both slide animations.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace app {

class SidePageDraggableElement;

class SidePageBackground : public engine::Component {
public:
    // `sideDraggableElement` is the panel, set in the editor.
    explicit SidePageBackground(SidePageDraggableElement* sideDraggableElement = nullptr)
        : _sideDraggableElement(sideDraggableElement) {}

    // The panel whose progress the alpha follows. Setting it after creation moves the
    // subscription to the new panel.
    SidePageDraggableElement* SideDraggableElement() const { return _sideDraggableElement.Get(); }
    void SetSideDraggableElement(SidePageDraggableElement* element);

    // Sets the canvas group's alpha (nothing without a canvas group).
    void UpdateAlpha(float alpha);

    // Creation: finds the canvas group on this object and follows the panel's progress.
    void Awake() override;

private:
    void Follow();

    bool _created = false;
    engine::Ref<SidePageDraggableElement> _sideDraggableElement;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Subscription _progress;
};

}  // namespace app

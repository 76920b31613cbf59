#pragma once
// Button: raises OnClick when it is clicked while active and interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Subscribe, Unsubscribe and RemoveAllListeners as on every event.
    Event<> OnClick;

    // Clicks the button from code, as a tap would (nothing happens when it is not interactable).
    void Press();
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine

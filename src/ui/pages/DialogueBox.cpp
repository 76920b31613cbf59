#include "ui/pages/DialogueBox.h"

namespace app {

DialogueBox::DialogueBox(UISimplePage& parent) : OverlayBox(parent) {
    // First in each list: an answer closes the box before the callers' actions run. The events
    // are this box's own, so the handlers cannot outlive it.
    OnYesButtonClick.Subscribe([this] { OnEscapePressed(); });
    OnNoButtonClick.Subscribe([this] { OnEscapePressed(); });
}

void DialogueBox::Wire(DialogueBoxElementsContainer& container) {
    CloseOnClick(container.BackgroundButton());
    RaiseOnClick(container.YesButton(), &DialogueBox::OnYesButtonClick);
    RaiseOnClick(container.NoButton(), &DialogueBox::OnNoButtonClick);
}

}  // namespace app

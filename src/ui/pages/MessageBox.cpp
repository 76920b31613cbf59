#include "ui/pages/MessageBox.h"

namespace app {

MessageBox::MessageBox(UISimplePage& parent) : OverlayBox(parent) {
    // First in the list: OK closes the box before the callers' actions run. The event is this
    // box's own, so the handler cannot outlive it.
    OnOkButtonClick.Subscribe([this] { OnEscapePressed(); });
}

void MessageBox::Wire(MessageBoxElementsContainer& container) {
    CloseOnClick(container.BackgroundButton());
    RaiseOnClick(container.OkButton(), &MessageBox::OnOkButtonClick);
}

}  // namespace app

#include "ui/pages/SettingsPage.h"

namespace app {

SettingsPage::SettingsPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {
    // The event is this page's own, so the handler cannot outlive it.
    OnBackButtonClick.Subscribe([this] { OnEscapePressed(); });
}

void SettingsPage::Wire(SettingsPageElementsContainer& container) {
    RaiseOnClick(container.BackButton(), &SettingsPage::OnBackButtonClick);
}

}  // namespace app

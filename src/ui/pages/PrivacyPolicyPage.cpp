#include "ui/pages/PrivacyPolicyPage.h"

namespace app {

PrivacyPolicyPage::PrivacyPolicyPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {
    // The event is this page's own, so the handler cannot outlive it.
    OnApplyButtonClick.Subscribe([this] { OnEscapePressed(); });
}

void PrivacyPolicyPage::Wire(PrivacyPolicyPageElementsContainer& container) {
    BackOnClick(container.BackButton());
    RaiseOnClick(container.ApplyButton(), &PrivacyPolicyPage::OnApplyButtonClick);
}

}  // namespace app

/*
 * Wire turns clicks on Apply and the consent button into the page's own events, whose handlers,
 * subscribed in the constructor, leave the page or show the consent choices.
 */
#include "ui/pages/PrivacyPolicyPage.h"

#include "ui/core/SimplePageStack.h"
#include "ui/pages/ConsentPage.h"

namespace app {

PrivacyPolicyPage::PrivacyPolicyPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {
    // The event is this page's own, so the handler cannot outlive it.
    OnApplyButtonClick.Subscribe([this] { OnEscapePressed(); });
    // Captures nothing: the page stack is fetched at the click.
    OnConsentChoicesButtonClick.Subscribe([] { ConsentPage::ShowChoices(SimplePageStack::PageStack()); });
}

void PrivacyPolicyPage::Wire(PrivacyPolicyPageElementsContainer& container) {
    BackOnClick(container.BackButton());
    RaiseOnClick(container.ApplyButton(), &PrivacyPolicyPage::OnApplyButtonClick);
    RaiseOnClick(container.ConsentChoicesButton(), &PrivacyPolicyPage::OnConsentChoicesButtonClick);
}

}  // namespace app

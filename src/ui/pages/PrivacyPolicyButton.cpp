/*
 * Each tap builds a new privacy policy page and hands it to the shared page stack.
 */
#include "ui/pages/PrivacyPolicyButton.h"

#include <memory>

#include "ui/core/SimplePageStack.h"
#include "ui/pages/PrivacyPolicyPage.h"

namespace app {

void PrivacyPolicyButton::ShowPrivacyPolicy() {
    SimplePageStack& stack = SimplePageStack::PageStack();
    stack.ShowLast(std::make_shared<PrivacyPolicyPage>(stack));
}

}  // namespace app

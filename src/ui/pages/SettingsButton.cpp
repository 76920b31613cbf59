/*
 * Answers a tap by putting a newly made settings page on the shared page stack.
 */
#include "ui/pages/SettingsButton.h"

#include <memory>

#include "ui/core/SimplePageStack.h"
#include "ui/pages/SettingsPage.h"

namespace app {

void SettingsButton::ShowSettings() {
    SimplePageStack& stack = SimplePageStack::PageStack();
    stack.ShowLast(std::make_shared<SettingsPage>(stack));
}

}  // namespace app

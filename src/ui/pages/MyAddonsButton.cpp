/*
 * Each tap makes a new page on the shared page stack, shows it, then starts its first fill.
 */
#include "ui/pages/MyAddonsButton.h"

#include <memory>

#include "ui/core/SimplePageStack.h"
#include "ui/pages/MyAddonsPage.h"

namespace app {

void MyAddonsButton::ShowMyAddons() {
    SimplePageStack& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<MyAddonsPage>(stack);
    stack.ShowLast(page);
    page->Fill();
}

}  // namespace app

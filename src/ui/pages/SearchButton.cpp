/*
 * Builds an add-ons list with no selection given, fills it, shows it, and focuses its search field
 * last.
 */
#include "ui/pages/SearchButton.h"

#include <memory>

#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonsListPage.h"

namespace app {

void SearchButton::ShowSearch() {
    SimplePageStack& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<AddonsListPage>(std::nullopt, stack);
    page->FillScrollRect();
    stack.ShowLast(page);
    page->FocusSearch();
}

}  // namespace app

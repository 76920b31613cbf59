/*
 * Builds a categories page on the shared page stack, starts filling it, and then shows it as the
 * last page.
 */
#include "ui/pages/CategoriesListButton.h"

#include <memory>

#include "ui/core/SimplePageStack.h"
#include "ui/pages/CategoriesListPage.h"

namespace app {

void CategoriesListButton::ShowCategoriesList() {
    SimplePageStack& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<CategoriesListPage>(std::nullopt, stack);
    page->FillCategoryScrollRect();
    stack.ShowLast(page);
}

}  // namespace app

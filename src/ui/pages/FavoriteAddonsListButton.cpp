/*
 * Makes the page under a shared_ptr, which FillScrollRect needs for shared_from_this, and starts
 * the first load before the page goes on the stack.
 */
#include "ui/pages/FavoriteAddonsListButton.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/FavoriteAddonsListPage.h"

namespace app {

void FavoriteAddonsListButton::ShowFavoriteAddonsList() {
    SimplePageStack& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<FavoriteAddonsListPage>(stack);
    page->FillScrollRect();
    stack.ShowLast(page);
}

}  // namespace app

#include "ui/pages/FavoriteAddonsListButton.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/FavoriteAddonsListPage.h"

namespace app {

void FavoriteAddonsListButton::Start() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) _click = button->OnClick.Subscribe([this] { ShowFavoriteAddonsList(); });
}

void FavoriteAddonsListButton::OnDestroy() {
    if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(_click);
}

void FavoriteAddonsListButton::ShowFavoriteAddonsList() {
    SimplePageStack& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<FavoriteAddonsListPage>(stack);
    page->FillScrollRect();
    stack.ShowLast(page);
}

}  // namespace app

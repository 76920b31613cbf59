/*
 * Makes the menu's container through Creator on first request, reuses it afterwards and destroys
 * its object in Dispose.
 */
#include "ui/pages/MainMenuPage.h"

#include "engine/core/GameObject.h"

namespace app {

MainMenuPageElementsContainer* MainMenuPage::ElementsContainer() {
    // Checked first, so a late request cannot make a new container after Dispose.
    if (IsDisposed()) return nullptr;
    if (auto* existing = _elementsContainer.Get()) return existing;
    if (!Creator) return nullptr;
    _elementsContainer = &Creator->Create();
    return _elementsContainer.Get();
}

void MainMenuPage::Dispose() {
    UISimplePage::Dispose();
    if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
}

}  // namespace app

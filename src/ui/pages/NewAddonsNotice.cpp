/*
 * Reads the count of new add-ons from the current catalog update once, at start, and rewrites the
 * text of its own game object only when that count is above zero.
 */
#include "ui/pages/NewAddonsNotice.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "store/CatalogUpdate.h"

namespace app {

void NewAddonsNotice::Start() {
    const std::shared_ptr<CatalogUpdate> update = CatalogUpdate::Current();
    const int count = update ? update->Status().NewAddonCount : 0;
    if (count <= 0) return;
    if (auto* binding = GetGameObject().GetComponent<engine::LocalizedTextBinding>())
        binding->SetStringReference(engine::LocalizedString("MainMenu", "NewAddons").WithArguments(std::to_string(count)));
}

}  // namespace app

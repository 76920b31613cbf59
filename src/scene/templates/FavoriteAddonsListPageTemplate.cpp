#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/FavoriteAddonsListPage.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<FavoriteAddonsListPageElementsContainer> PageTemplates::FavoriteAddonsListPage(
    const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<FavoriteAddonsListPageElementsContainer>(
        [moves](GameObject* parent) -> FavoriteAddonsListPageElementsContainer& {
            RectTransform* page = nullptr;
            auto& container = PageFrame<FavoriteAddonsListPageElementsContainer>(
                "FavoriteAddonsListPageElementsContainer", parent, moves, BackKey::ClosesPage, page);
            auto& root = *page;
            AddonsListScrollRect& list = AddonsList(root);
            list.SetCardsRemovable(true);
            engine::Button& back = TitledHeader(root, {"FavoriteAddonsList", "Title"});

            // The message for an empty list, in the middle of the page, with a large heart above it
            // (a child, so that it shows and hides with the text).
            auto& message =
                EmptyListMessage(root, "HasNoFavoritesText", {"FavoriteAddonsList", "HasNoFavorites"}, "\u2661");
            container.SetWidgets({&back, &message, &list});
            return container;
        });
}

}  // namespace app

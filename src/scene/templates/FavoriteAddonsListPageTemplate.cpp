#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/AddonsListButton.h"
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
            auto& message = LocalizedLabel(root, "HasNoFavoritesText", {"FavoriteAddonsList", "HasNoFavorites"},
                                           theme::BodySize, theme::TextSecondary);
            kit::CentreAt(RectOf(message), 0.5f, 1080 - 4 * theme::Margin, 260);
            auto& mark = kit::Label(RectOf(message), "Mark", "\u2661", 150, theme::Accent);
            kit::TopBand(RectOf(mark), 180, -190);
            // And the way on: the whole catalog, where the favourites are chosen.
            auto& browse = kit::LocalizedButton(RectOf(message), "AddonsListButton", {"MainMenu", "AddonsList"});
            auto& browseRect = RectOf(browse);
            browseRect.SetAnchors({0.5f, 0}, {0.5f, 0});
            browseRect.SetPivot({0.5f, 1});
            browseRect.SetSizeDelta({640, theme::ButtonHeight});
            browseRect.SetAnchoredPosition({0, -theme::Margin});
            browse.GetGameObject().AddComponent<AddonsListButton>();
            container.SetWidgets({&back, &message, &list});
            return container;
        });
}

}  // namespace app

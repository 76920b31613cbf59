/*
 * Builds the widget tree of the add-ons list page when its template is instantiated. A page frame
 * comes first, then the list, the search bar and the titled header as its children, with a message
 * for a failed load. The pieces meet again at the end, where the container receives pointers to
 * the widgets its logic drives.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/templates/AdTemplates.h"
#include "scene/templates/SearchTemplates.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/AddonsListScrollRectWithNative.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<AddonsListPageElementsContainer> PageTemplates::AddonsListPage(const AnimationSettings& animations) {
    // Copied by value into the lambda, which runs later and so must not refer to the caller's
    // settings.
    auto moves = animations.SimplePage;
    return engine::Template<AddonsListPageElementsContainer>(
        [moves](GameObject* parent) -> AddonsListPageElementsContainer& {
            RectTransform* page = nullptr;
            auto& container = PageFrame<AddonsListPageElementsContainer>("AddonsListPageElementsContainer", parent,
                                                                         moves, BackKey::ClosesPage, page);
            auto& root = *page;
            container.SetIsShowInterAdAfterHide(true);
            // The list starts below the top bar, the search bar and the status line; a change to
            // one of these heights moves the list and the message below together.
            AddonsListScrollRect& list = AdTemplates::AddonsListWithNative(
                root, theme::TopBarHeight + SearchTemplates::SearchBarHeight + SearchTemplates::StatusLineHeight, 4);
            SearchTemplates::Parts search = SearchTemplates::SearchBar(root, theme::TopBarHeight);
            engine::Button& back = TitledHeader(root, {"AddonsList", "Title"});
            // The failed look: where the first cards would be, until the list reads some.
            auto& failed = kit::LocalizedLabel(root, "LoadFailedText", {"AddonsList", "LoadFailed"}, theme::BodySize,
                                               theme::TextSecondary);
            // Its top edge lies 120 below the list's top.
            kit::Stretch(RectOf(failed), theme::Margin,
                         theme::TopBarHeight + SearchTemplates::SearchBarHeight +
                             SearchTemplates::StatusLineHeight + 120,
                         theme::Margin, 600);
            // Hidden from the start; the container gets its pointer to show it.
            failed.GetGameObject().SetActive(false);
            container.SetWidgets({&back, &list, search.Field, search.Results, &failed});
            return container;
        });
}

}  // namespace app

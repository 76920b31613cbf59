#include "scene/templates/CategoriesTemplates.h"

#include "base/CatalogPictureSizes.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/CategoriesListCardElementsContainer.h"
#include "ui/pages/CategoriesListDynamicScrollRect.h"
#include "ui/pages/CategoriesListPage.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;
namespace kit = uikit;
using kit::RectOf;

// Card and row geometry, logical pixels.
constexpr float CategoryCardWidth = 250;
constexpr float CategoryCardHeight = 290;
constexpr float CategoryCardPadding = 22;
constexpr float FrameWidth = 10;  // the chosen card's frame
constexpr float PictureSize = CatalogPictureSizes::CategoryPictureSide;
constexpr float RowPadding = 24;
constexpr float CategoryNameMinSize = 22;  // a name shrinks from the caption size to this
// 290 + 2 * 24 = 338. The page also uses this sum to place the add-ons list, so a taller card
// pushes the list down without further edits.
constexpr float RowHeight = CategoryCardHeight + 2 * RowPadding;

// The row of category cards under the top bar: a horizontal scroll view whose content grows with
// its cards, and the toggle group that keeps one card chosen.
CategoriesListDynamicScrollRect& CategoriesRow(RectTransform& root) {
    auto& view = RectOf(kit::Panel(root, "CategoriesScrollRect", theme::Surface, kit::Taps::Catch));
    kit::TopBand(view, RowHeight, theme::TopBarHeight);
    kit::BottomBand(RectOf(kit::Panel(view, "Divider", theme::SurfaceBorder)), 3);
    view.GetGameObject().AddComponent<engine::RectMask>();
    auto& content = kit::HorizontalContent(view, theme::Gap);
    // The group must already be on the content here, since the result of GetComponent is used
    // without a check; HorizontalContent is expected to have added it.
    content.GetGameObject().GetComponent<engine::HorizontalLayoutGroup>()->SetPadding(
        {static_cast<int>(theme::Margin) - 16, static_cast<int>(theme::Margin) - 16, 0, 0});
    // Ties the content's width to what its layout group asks for, so the scrollable range follows
    // the number of cards instead of a fixed width.
    content.GetGameObject().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.SetVertical(false);
    scroll.SetContent(&content);
    // One card is always chosen: tapping the chosen card keeps it chosen.
    auto& group = view.GetGameObject().AddComponent<engine::ToggleGroup>();
    group.SetAllowSwitchOff(false);
    // The group sits on the same object as the row component that receives its address, so the two
    // live and die together.
    return view.GetGameObject().AddComponent<CategoriesListDynamicScrollRect>(&group);
}

}  // namespace

engine::Template<CategoriesListPageElementsContainer> CategoriesTemplates::CategoriesListPage(
    const AnimationSettings& animations) {
    // Taken by value for the lambda, which may run long after this call and its `animations`
    // reference have ended.
    auto moves = animations.SimplePage;
    return engine::Template<CategoriesListPageElementsContainer>(
        [moves](GameObject* parent) -> CategoriesListPageElementsContainer& {
            auto& root = kit::PageRoot("CategoriesListPageElementsContainer", parent);
            root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
            auto& container = root.GetGameObject().AddComponent<CategoriesListPageElementsContainer>();
            container.SetIsHideByEscape(true);

            kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
            // Starts where the row ends: the top bar's height plus 338.
            AddonsListScrollRect& addons = kit::AddonsList(root, theme::TopBarHeight + RowHeight);
            CategoriesListDynamicScrollRect& categories = CategoriesRow(root);
            // PageHeader sets this pointer through its parameter, so the title may be used only
            // after that call.
            engine::Text* title = nullptr;
            engine::Button& back = kit::PageHeader(root, title);
            title->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(
                {"CategoriesList", "Title"});
            container.SetWidgets({&back, &categories, &addons});
            return container;
        });
}

// The toggle covers the card; its check mark is a green panel behind the card's face, showing
// as a frame around the chosen card.
engine::Template<CategoriesListCardElementsContainer> CategoriesTemplates::CategoriesListCard() {
    return engine::Template<CategoriesListCardElementsContainer>(
        [](GameObject* parent) -> CategoriesListCardElementsContainer& {
            auto& root = RectTransform::Create("CategoriesListCardElementsContainer", parent);
            root.SetSizeDelta({CategoryCardWidth, CategoryCardHeight});
            auto& surface = root.GetGameObject().AddComponent<engine::Image>();
            surface.SetColor(kit::Clear);
            auto& mark = kit::Panel(root, "Checkmark", theme::Primary);
            kit::Stretch(RectOf(mark));
            auto& face = RectOf(kit::Panel(root, "Face", theme::Background));
            kit::Stretch(face, FrameWidth, FrameWidth, FrameWidth, FrameWidth);

            auto& slot = RectTransform::Create("PreviewImage", face);
            kit::TopBand(slot, PictureSize, CategoryCardPadding - FrameWidth);
            slot.SetAnchors({0.5f, 1}, {0.5f, 1});
            slot.SetSizeDelta({PictureSize, PictureSize});
            ImageLoader& preview = kit::PictureSlot(slot, kit::PictureDetail::Plain);

            auto& name = kit::Label(face, "CategoryNameText", "", theme::CaptionSize, theme::TextPrimary,
                                    engine::TextAlignH::Center, kit::Weight::Bold);
            kit::Stretch(RectOf(name), 8, CategoryCardPadding - FrameWidth + PictureSize + 8, 8, 8);
            // A long one-word name ("Sopravvivenza") shrinks until it fits whole; a name that
            // does not fit even so ends in an ellipsis, never split inside a word.
            kit::ShrinkToFit(name, CategoryNameMinSize);
            auto& nameText = name.GetGameObject().AddComponent<LocalizedFromDBText>();

            auto& toggle = root.GetGameObject().AddComponent<engine::Toggle>();
            toggle.SetCheckMark(&mark);
            return root.GetGameObject().AddComponent<CategoriesListCardElementsContainer>(
                CategoriesListCardElementsContainer::Widgets{&nameText, &preview, &toggle});
        });
}

}  // namespace app

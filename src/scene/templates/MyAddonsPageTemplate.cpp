/*
 * Builds the page of add-ons already sent, along with the card it repeats. Both are templates
 * around a function that creates the objects under a given parent and returns the container
 * component holding pointers to the widgets. The page function makes the frame first, then the
 * scrolling column, the header and the message for an empty list. It puts no card in the column:
 * the container receives the column's content and the card template together, plus the texts for
 * the status lines.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/MyAddonsPage.h"

namespace app {

namespace kit = uikit;
using namespace parts;

namespace {

constexpr float MyCardHeight = 450;
constexpr float MyCardNameHeight = 144;  // three lines of a long name at its smallest
constexpr float MyCardPreview = 220;
constexpr float MyCardButtonHeight = 110;

// One card: the preview at the left, the name and the line about where it went beside it, and the
// three actions in a row along the bottom.
engine::Template<MyAddonsCardElementsContainer> MyAddonsCard() {
    return engine::Template<MyAddonsCardElementsContainer>([](GameObject* parent) -> MyAddonsCardElementsContainer& {
        auto& root = RectTransform::Create("MyAddonsCardElementsContainer", parent);
        // The card sets its own height here, and the page's column leaves child heights alone, so
        // MyCardHeight is what spaces the list.
        root.SetSizeDelta({1080 - 2 * theme::Margin, MyCardHeight});
        root.GetGameObject().AddComponent<engine::Image>().SetColor(theme::Surface);

        auto& slot = RectTransform::Create("PreviewImage", root);
        // Anchors and pivot all sit at the top left corner, so the position is an offset from that
        // corner; y grows upwards, hence the negative padding to move down.
        slot.SetAnchors({0, 1}, {0, 1});
        slot.SetPivot({0, 1});
        slot.SetSizeDelta({MyCardPreview, MyCardPreview});
        slot.SetAnchoredPosition({CardPadding, -CardPadding});
        ImageLoader& preview = PictureSlot(slot, PictureDetail::Plain);

        // The text column starts 36 to the right of the preview, at CardPadding + 256.
        constexpr float textLeft = CardPadding + MyCardPreview + 36;
        auto& name = kit::Label(root, "AddonNameText", "", theme::BodySize + 4, theme::TextPrimary, TextAlignH::Left,
                                kit::Weight::Bold);
        // Stretch takes insets from the left, top, right and bottom. The bottom one is what
        // remains of the card under the name, so the label is exactly 144 high: 450 - CardPadding
        // - (450 - CardPadding - 144).
        kit::Stretch(RectOf(name), textLeft, CardPadding, CardPadding, MyCardHeight - CardPadding - MyCardNameHeight);
        // The settings are a copy, so the edits count only once SetSettings puts them back. That
        // happens before ShrinkToFit, so this copy cannot overwrite what that call sets.
        engine::TextSettings nameSettings = name.Settings();
        nameSettings.Overflow = engine::TextOverflow::Ellipsis;
        nameSettings.MaxCharacters = kit::NameMaxCharacters;
        name.SetSettings(nameSettings);
        kit::ShrinkToFit(name, theme::CaptionSize);
        auto& nameText = name.GetGameObject().AddComponent<LocalizedFromDBText>();

        auto& status = LocalizedLabel(root, "StatusText", {}, theme::CaptionSize, theme::TextSecondary);
        // The status begins 8 below the name's box, and its bottom inset leaves a height of 2.6
        // caption sizes: two lines at 1.3 each.
        constexpr float statusTop = CardPadding + MyCardNameHeight + 8;
        kit::Stretch(RectOf(status), textLeft, statusTop, CardPadding,
                     MyCardHeight - statusTop - 2 * theme::CaptionSize * 1.3f);
        AlignText(status, TextAlignH::Left);
        kit::ShrinkToFit(status, theme::CaptionSize - 8);

        // Places one of three equal columns along the bottom edge and restyles it. It relies on
        // RowButton giving the button an Image of its own and a child named "Label" with a Text,
        // because both are dereferenced directly.
        const auto action = [&](const char* objectName, const char* table, const char* key,
                                int column) -> engine::Button& {
            auto& button = RowButton(root, objectName, {table, key}, column, 3, ButtonStyle::Secondary,
                                     MyCardButtonHeight, CardPadding, RowEdge::Bottom);
            button.GetGameObject().GetComponent<engine::Image>()->SetColor(theme::Track);
            auto& label = *button.GetGameObject().Find("Label")->GetComponent<engine::Text>();
            label.SetFontSize(theme::CaptionSize);
            // Three buttons share the card's width, so a long translation may shrink by up to 10
            // below the caption size.
            kit::ShrinkToFit(label, theme::CaptionSize - 10);
            return button;
        };
        auto& again = action("SendAgainButton", "MyAddons", "SendAgain", 0);
        auto& reveal = action("ShowInFolderButton", "OpenModPage", "ShowInFolder", 1);
        auto& remove = action("RemoveButton", "MyAddons", "Remove", 2);

        // The initialiser goes by position: keep the order of the Widgets fields, above all for
        // the three buttons, which have the same type and could be swapped without an error.
        return root.GetGameObject().AddComponent<MyAddonsCardElementsContainer>(MyAddonsCardElementsContainer::Widgets{
            &nameText, &preview, status.GetGameObject().GetComponent<engine::LocalizedTextBinding>(), &again, &reveal,
            &remove});
    });
}

}  // namespace

engine::Template<MyAddonsPageElementsContainer> PageTemplates::MyAddonsPage(const AnimationSettings& animations) {
    // Copied out so that the function owns its animation settings and does not depend on the
    // caller's object staying alive.
    auto moves = animations.SimplePage;
    return engine::Template<MyAddonsPageElementsContainer>([moves](
                                                               GameObject* parent) -> MyAddonsPageElementsContainer& {
        RectTransform* page = nullptr;
        // PageFrame hands the page's rectangle back through the last argument, so it has to run
        // before page is dereferenced.
        auto& container = PageFrame<MyAddonsPageElementsContainer>("MyAddonsPageElementsContainer", parent, moves,
                                                                   BackKey::ClosesPage, page);
        auto& root = *page;
        // The panel is invisible but catches taps, so the gaps between cards respond to touch as
        // well.
        auto& view = RectOf(kit::Panel(root, "CardsScrollRect", kit::Clear, kit::Taps::Catch));
        kit::Stretch(view, 0, theme::TopBarHeight, 0, 0);
        engine::ScrollRect& scroll = kit::VerticalScroll(view);
        auto& column = *scroll.Content()->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
        column.SetPadding({static_cast<int>(theme::Margin) - 16, static_cast<int>(theme::Margin) - 16,
                           static_cast<int>(theme::Gap) + 8, static_cast<int>(theme::Margin)});
        column.SetSpacing(theme::Gap);
        // With height control off, each card keeps the 450 it gave itself instead of being resized
        // by the group.
        column.SetChildControlHeight(false);
        engine::Button& back = TitledHeader(root, {"MyAddons", "Title"});

        // Nothing sent yet: what fills the page, and the way to the catalog, in the middle.
        auto& message = EmptyListMessage(root, "EmptyText", {"MyAddons", "Empty"}, "\u21E9");

        MyAddonsPageElementsContainer::Widgets widgets;
        widgets.BackButton = &back;
        widgets.EmptyState = &message.GetGameObject();
        widgets.Cards = scroll.Content();
        widgets.CardTemplate = MyAddonsCard();
        const auto text = [](const char* key) { return LocalizedString("MyAddons", key); };
        // These also go by position. The last text comes from the OpenModPage table, so both pages
        // show the same words for a folder that could not be shown.
        widgets.Texts = {text("SentTo"),        text("SentToDesktop"), text("SavedTo"),
                         text("NoApplication"), text("Failed"),        LocalizedString("OpenModPage", "ShowFailed")};
        container.SetWidgets(std::move(widgets));
        return container;
    });
}

}  // namespace app

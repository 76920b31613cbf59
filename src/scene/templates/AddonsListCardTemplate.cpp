#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/pages/AddonsListCardElementsContainer.h"
#include "ui/widgets/BuiltWhileShown.h"

namespace app {

namespace kit = uikit;
using namespace parts;

namespace {
constexpr float RemoveButtonSize = 110;  // logical pixels, a finger's width
}  // namespace

// A list keeps every card it made, so a card is as few objects as its widgets need: the card
// (its surface and its button), the preview with its placeholder (and its loading dots while it
// shows), and the name.
engine::Template<AddonsListCardElementsContainer> PageTemplates::AddonsListCard() {
    return engine::Template<AddonsListCardElementsContainer>(
        [](GameObject* parent) -> AddonsListCardElementsContainer& {
            auto& root = RectTransform::Create("AddonsListCardElementsContainer", parent);
            root.SetSizeDelta({1080 - 2 * theme::Margin, CardHeight});
            auto& surface = root.GetGameObject().AddComponent<engine::Image>();
            surface.SetColor(theme::Surface);
            auto& button = root.GetGameObject().AddComponent<engine::Button>();
            engine::ColorBlock colors;
            colors.Pressed = engine::Color::FromRgba8(228, 236, 222);
            button.SetColors(colors);

            auto& slot = RectTransform::Create("PreviewImage", root);
            slot.SetAnchors({0, 0.5f}, {0, 0.5f});
            slot.SetPivot({0, 0.5f});
            slot.SetSizeDelta({PreviewSize, PreviewSize});
            slot.SetAnchoredPosition({CardPadding, 0});
            ImageLoader& preview = PictureSlot(slot, PictureDetail::Plain);
            // While the preview loads its placeholder shows moving dots, so a card fresh from a fling
            // reads as "coming" rather than as a missing picture. The dots exist only while they
            // show: a list keeps every card it made.
            if (GameObject* placeholder = slot.GetGameObject().Find("LoadingState"))
                placeholder->AddComponent<BuiltWhileShown>([](RectTransform& loading) -> GameObject& {
                    return LoadingDots(loading, 22, theme::Primary).GetGameObject();
                });

            auto& name = kit::Label(root, "AddonNameText", "", theme::BodySize + 4, theme::TextPrimary,
                                    TextAlignH::Left, kit::Weight::Bold);
            kit::Stretch(RectOf(name), CardPadding + PreviewSize + 36, CardPadding, theme::Margin, CardPadding);
            engine::TextSettings settings = name.Settings();
            settings.Overflow = engine::TextOverflow::Ellipsis;
            settings.MaxCharacters = kit::NameMaxCharacters;
            name.SetSettings(settings);
            auto& nameText = name.GetGameObject().AddComponent<LocalizedFromDBText>();

            // "New", in the card's top corner, on add-ons the catalog update in use added.
            auto& mark = RectOf(kit::Panel(root, "NewMark", theme::Primary));
            mark.SetAnchors({1, 1}, {1, 1});
            mark.SetPivot({1, 1});
            mark.SetSizeDelta({180, 56});
            mark.SetAnchoredPosition({-CardPadding, -CardPadding / 2});
            auto& markText = LocalizedLabel(mark, "Label", {"AddonsList", "New"}, theme::CaptionSize, theme::OnPrimary,
                                            kit::Weight::Bold);
            kit::Stretch(RectOf(markText), 8, 0, 8, 0);
            kit::ShrinkToFit(markText, theme::CaptionSize - 10);

            // "Sent" (or "Update available") in the bottom corner, on add-ons already sent; a card
            // that shows its remove button moves the mark to the button's left.
            auto& sent = RectOf(kit::Panel(root, "SentMark", theme::Track));
            sent.SetAnchors({1, 0}, {1, 0});
            sent.SetPivot({1, 0});
            sent.SetSizeDelta({320, 56});
            sent.SetAnchoredPosition({-CardPadding, CardPadding / 2});
            // Its label exists only while the mark shows: most cards never show it.
            sent.GetGameObject().AddComponent<BuiltWhileShown>([](RectTransform& panel) -> GameObject& {
                auto& sentText = LocalizedLabel(panel, "Label", {"AddonsList", "Sent"}, theme::CaptionSize,
                                                theme::Primary, kit::Weight::Bold);
                kit::Stretch(RectOf(sentText), 8, 0, 8, 0);
                kit::ShrinkToFit(sentText, theme::CaptionSize - 10);
                return sentText.GetGameObject();
            });

            // The favourites list's way to drop a card: the filled heart of a favourite in the card's
            // bottom corner, below the name; in every other list its slot stays hidden, and the
            // button exists only while the slot shows (a list keeps thousands of cards).
            auto& removeSlot = RectTransform::Create("RemoveFavoriteSlot", root);
            removeSlot.SetAnchors({1, 0}, {1, 0});
            removeSlot.SetPivot({1, 0});
            removeSlot.SetSizeDelta({RemoveButtonSize, RemoveButtonSize});
            removeSlot.SetAnchoredPosition({-CardPadding / 2, CardPadding / 2});
            removeSlot.GetGameObject().AddComponent<BuiltWhileShown>([](RectTransform& slotRect) -> GameObject& {
                auto& remove =
                    kit::FilledButton(slotRect, "RemoveFavoriteButton", "\u2665", theme::Surface, theme::Accent);
                kit::Stretch(RectOf(remove));
                // The heart takes the whole button, so that its glyph has room on every font.
                auto& heart = *remove.GetGameObject().Find("Label")->GetComponent<engine::Text>();
                heart.SetFontSize(72);
                kit::Stretch(RectOf(heart));
                return remove.GetGameObject();
            });

            return root.GetGameObject().AddComponent<AddonsListCardElementsContainer>(
                AddonsListCardElementsContainer::Widgets{&nameText, &preview, &button, &mark.GetGameObject(),
                                                         &sent.GetGameObject(), &removeSlot.GetGameObject()});
        });
}

}  // namespace app

#include "scene/templates/LanguageWidgetTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "loaders/ImageSpriteController.h"
#include "localization/LanguageScroll.h"
#include "localization/LanguageScrollImage.h"
#include "localization/LanguageSpriteDropdown.h"
#include "localization/LocalizedDropdown.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"
#include "ui/widgets/StripFocus.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignH;
namespace kit = uikit;

using kit::Clear;
using kit::RectOf;

RectTransform& Centred(RectTransform& rect, float width, float height) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// At the left or right edge of the parent, vertically centred, `inset` from that edge.
RectTransform& AtSide(RectTransform& rect, bool left, float inset, float width, float height) {
    const float x = left ? 0.0f : 1.0f;
    rect.SetAnchors({x, 0.5f}, {x, 0.5f});
    rect.SetPivot({x, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({left ? inset : -inset, 0});
    return rect;
}

// A button at one side of the strip's card with a large chevron, outside the strip itself.
engine::Button& ArrowButton(RectTransform& card, std::string name, std::string chevron, bool left, float inset,
                            float size) {
    auto& button = kit::FilledButton(card, std::move(name), std::move(chevron), theme::Primary, theme::OnPrimary);
    AtSide(RectOf(button), left, inset, size, size * 1.6f);
    button.GetGameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(theme::TitleSize);
    return button;
}

// The look the drop-downs share: a white card with a chevron at the right that turns up while the
// list is open; the list opens with a short motion over a soft shadow, a hairline around it.
engine::Dropdown& DropdownCard(RectTransform& parent, std::string name, float width, float height) {
    auto& card = kit::Panel(parent, std::move(name), theme::Surface, kit::Taps::Catch);
    Centred(RectOf(card), width, height);
    auto& dropdown = card.GetGameObject().AddComponent<engine::Dropdown>();
    engine::ColorBlock colors;
    colors.Pressed = theme::Track;
    dropdown.SetColors(colors);
    auto& chevron = kit::Label(RectOf(card), "Arrow", "\u25BE", theme::HeadingSize, theme::Primary);
    AtSide(RectOf(chevron), false, theme::Gap, 60, height);

    const engine::Ref<engine::Text> arrow(chevron);
    dropdown.OnExpandedChanged.Subscribe([arrow](bool open) {
        if (arrow) arrow->SetText(open ? "\u25B4" : "\u25BE");
    });

    engine::DropdownStyle& style = dropdown.Style();
    style.ListColor = theme::Surface;
    style.ItemColor = theme::Surface;
    style.ChosenItemColor = theme::Track;
    style.ItemText.FontSize = theme::BodySize;
    style.ItemText.TextColor = theme::TextPrimary;
    style.BorderColor = theme::SurfaceBorder;
    style.BorderWidth = 1;
    style.ShadowColor = engine::Color::FromRgba8(20, 40, 20, 70);
    style.ShadowSpread = 22;
    style.ShadowDrop = 8;
    style.ShadowLayers = 8;
    style.OpenSeconds = 0.16f;
    return dropdown;
}

}  // namespace

engine::Template<LanguageScrollImage> LanguageWidgets::FlagTemplate() {
    return engine::Template<LanguageScrollImage>([](GameObject* parent) -> LanguageScrollImage& {
        auto& root = RectTransform::Create("LanguageScrollImage", parent);
        root.SetSizeDelta({FlagCellWidth, FlagCellHeight});
        auto& frame = RectOf(kit::Panel(root, "Frame", theme::SurfaceBorder));
        frame.SetAnchors({0.5f, 1}, {0.5f, 1});
        frame.SetPivot({0.5f, 1});
        frame.SetSizeDelta({FlagCellWidth - 16, (FlagCellWidth - 16) * 2 / 3});
        frame.SetAnchoredPosition({0, -12});
        auto& flag = kit::Panel(frame, "Flag", engine::Color::White());
        kit::Stretch(RectOf(flag), 5, 5, 5, 5);
        flag.SetPreserveAspect(true);
        auto& sprites = flag.GetGameObject().AddComponent<ImageSpriteController>(&flag);
        // Room for two lines: a long name wraps, and shrinks a little if it still does not fit.
        auto& caption = kit::Label(root, "Caption", "", theme::CaptionSize - 2, theme::TextPrimary);
        kit::BottomBand(RectOf(caption), 84, 6, 4);
        engine::TextSettings settings = caption.Settings();
        settings.AutoSize = true;
        settings.MinSize = 20;
        settings.MaxSize = theme::CaptionSize - 2;
        settings.LineSpacing = 0.95f;
        caption.SetSettings(settings);
        return root.GetGameObject().AddComponent<LanguageScrollImage>(FlagEntry(), &sprites, &caption);
    });
}

// The strip shows exactly three whole cells between the arrows: the chosen language in the
// middle, framed, and one neighbour on each side, paler; the mask's edges fall in the gaps
// between cells, so no flag or caption is ever cut. The chosen language stays in the middle at
// the ends of the list too: there the side beyond the first or last language stays empty and
// the arrow towards it is dimmed and takes no taps (StripFocus), so the end reads as one.
RectTransform& LanguageWidgets::BuildFlagStrip(RectTransform& parent) {
    constexpr float ArrowInset = 12, ArrowSize = 84;
    constexpr float ViewInset = ArrowInset + ArrowSize + ArrowInset;
    constexpr float ViewWidth = 3 * FlagCellWidth + 2 * FlagCellSpacing;
    constexpr float CardWidth = ViewWidth + 2 * ViewInset;
    auto& card = RectOf(kit::Panel(parent, "LanguageSelection", theme::Surface));
    Centred(card, CardWidth, FlagStripHeight);

    // The frame of the chosen language, behind the strip's middle cell.
    auto& chosen = RectOf(kit::Panel(card, "ChosenLanguageFrame", theme::Primary));
    Centred(chosen, FlagCellWidth + 12, FlagCellHeight + 8);
    auto& chosenInside = kit::Panel(chosen, "Inside", theme::Background);
    kit::Stretch(RectOf(chosenInside), 5, 5, 5, 5);

    // The strip's pivot is its centre: the current flag rests there, its neighbours beside it.
    auto& view = kit::Panel(card, "LanguageScroll", Clear, kit::Taps::Catch);
    Centred(RectOf(view), ViewWidth, FlagCellHeight);
    view.GetGameObject().AddComponent<engine::RectMask>();
    auto& content = kit::HorizontalContent(RectOf(view), FlagCellSpacing);

    auto& scroll = view.GetGameObject().AddComponent<ScrollRectWithEvents>();
    scroll.SetVertical(false);
    scroll.SetContent(&content);
    auto& strip = view.GetGameObject().AddComponent<FixedScrollRect>();
    view.GetGameObject().AddComponent<LanguageScroll>(FlagTemplate());

    auto& previous = ArrowButton(card, "PreviousLanguageButton", "\u2039", true, ArrowInset, ArrowSize);
    const engine::Ref<FixedScrollRect> snapping(strip);
    previous.OnClick.Subscribe([snapping] {
        if (snapping) snapping->SetPreviousChildWithLerp();
    });
    auto& next = ArrowButton(card, "NextLanguageButton", "\u203A", false, ArrowInset, ArrowSize);
    next.OnClick.Subscribe([snapping] {
        if (snapping) snapping->SetNextChildWithLerp();
    });
    card.GetGameObject().AddComponent<StripFocus>(&strip, &previous, &next, StripFocus::Look{});
    return card;
}

// The chosen language's flag and name; the list opens as a white panel of flags with the
// languages' own names, scrolled to the chosen one.
RectTransform& LanguageWidgets::BuildFlagDropdown(RectTransform& parent) {
    engine::Dropdown& dropdown = DropdownCard(parent, "LanguageSpriteDropdown", FlagDropdownWidth, 130);
    RectTransform& root = RectOf(dropdown);
    auto& border = kit::Panel(root, "FlagBorder", theme::SurfaceBorder);
    AtSide(RectOf(border), true, theme::Gap, 150, 100);
    auto& flag = kit::Panel(RectOf(border), "Flag", engine::Color::White());
    kit::Stretch(RectOf(flag), 3, 3, 3, 3);
    flag.SetPreserveAspect(true);
    dropdown.SetCaptionImage(&flag);
    auto& name = kit::Label(root, "Label", "", theme::BodySize, theme::TextPrimary, TextAlignH::Left);
    kit::Stretch(RectOf(name), theme::Gap + 150 + theme::Gap, 0, 90, 0);
    dropdown.SetCaptionText(&name);
    engine::DropdownStyle& style = dropdown.Style();
    style.ListColor = theme::SurfaceBorder;
    style.ItemColor = theme::Surface;
    style.ChosenItemColor = engine::Color::FromHex(0xE3F0DC);
    style.ItemHeight = 120;
    style.ImageSize = 120;
    style.Padding = theme::Gap;
    style.MaxListHeight = 6 * 120;
    // A thin frame, so that a flag's white half does not melt into the white list.
    style.ImageBorderWidth = 2;
    style.ImageBorderColor = theme::SurfaceBorder;
    root.GetGameObject().AddComponent<LanguageSpriteDropdown>(FlagEntry());
    return root;
}

RectTransform& LanguageWidgets::BuildLocalizedDropdown(RectTransform& parent, std::string name,
                                                       engine::LocalizedString placeholder) {
    engine::Dropdown& dropdown = DropdownCard(parent, std::move(name), 880, theme::ButtonHeight);
    RectTransform& root = RectOf(dropdown);
    auto& icon = kit::Panel(root, "Icon", engine::Color::White());
    AtSide(RectOf(icon), true, theme::Gap, 96, 96);
    icon.SetPreserveAspect(true);
    dropdown.SetCaptionImage(&icon);

    // The caption starts after the icon's room, so that options with and without images line up.
    auto& caption = kit::Label(root, "Label", "", theme::BodySize, theme::TextPrimary, TextAlignH::Left);
    kit::Stretch(RectOf(caption), theme::Gap + 96 + theme::Gap, 0, 90, 0);
    dropdown.SetCaptionText(&caption);
    auto& hint = kit::Label(root, "Placeholder", "", theme::BodySize, theme::TextSecondary, TextAlignH::Left);
    kit::Stretch(RectOf(hint), theme::Margin, 0, 90, 0);
    hint.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(placeholder));
    dropdown.SetPlaceholder(&hint);

    dropdown.Style().ItemHeight = theme::ButtonHeight;
    dropdown.Style().ImageSize = 96;
    root.GetGameObject().AddComponent<LocalizedDropdown>();
    return root;
}

}  // namespace app

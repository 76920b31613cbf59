/*
 * Builds the shared pieces of the interface in code: rectangle placement, panels, labels, buttons,
 * page roots and headers, scrolling views and picture slots. The larger builders are stacked on
 * the smaller ones: a button is a Panel with a Label inside, a header is a band with a BarButton
 * and a fitted title, and the add-ons list is a Panel turned into a VerticalScroll. Objects are
 * made under the parent passed in, and the returned references point into that tree. Text helpers
 * read a label's settings, change a few fields and write the whole set back, so fields they do not
 * name survive.
 */
#include "scene/UiKit.h"

#include <algorithm>
#include <cmath>

#include "ads/BannerSpace.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "loaders/ImageLoader.h"
#include "loaders/ImageSpriteController.h"
#include "scene/BrokenPictureArt.h"
#include "scene/Theme.h"
#include "ui/core/PageWidth.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/scrolls/CardColumns.h"
#include "ui/scrolls/NeedAddLastChecker.h"

namespace app::uikit {

using engine::Vector2;

// With the anchors on the parent's corners, the size delta is what the rectangle has beyond its
// parent, hence the negated sums. The pivot is central, so uneven margins also move the centre by
// half their difference: left 24 and right 0 make it 24 narrower and shift it 12 to the right. Y
// points up, so a larger top margin moves it down.
RectTransform& Stretch(RectTransform& rect, float left, float top, float right, float bottom) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({-(left + right), -(top + bottom)});
    rect.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return rect;
}

// The pivot lies on the top edge, so `inset` is the distance from the parent's top to the band's
// top whatever the height. It is negated because y points up.
RectTransform& TopBand(RectTransform& rect, float height, float inset, float sideMargin) {
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-2 * sideMargin, height});
    rect.SetAnchoredPosition({0, -inset});
    return rect;
}

RectTransform& BottomBand(RectTransform& rect, float height, float inset, float sideMargin) {
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({-2 * sideMargin, height});
    rect.SetAnchoredPosition({0, inset});
    return rect;
}

namespace {

// The `column`th of `columns` equal cells of a row along the parent's bottom (edge 0) or top
// (edge 1) edge, `offset` in from that edge.
RectTransform& RowCell(RectTransform& rect, int column, int columns, float height, float offset, float edge) {
    // `columns` must be at least 1, as it divides everything below, and `column` counts from 0.
    const float n = static_cast<float>(columns), c = static_cast<float>(column);
    rect.SetAnchors({c / n, edge}, {(c + 1) / n, edge});
    rect.SetPivot({0.5f, edge});
    // Each cell is its share of the row less its part of the side margins and the gaps.
    const float trim = (2 * theme::Margin + (n - 1) * theme::Gap) / n;
    rect.SetSizeDelta({-trim, height});
    // The shift moves each trimmed cell from the middle of its equal share to its real place. Two
    // columns with margin 48 and gap 24 give a trim of 60 and shifts of 18 and -18. In a parent
    // 1080 wide the cells are 480 wide and span 48 to 528 and 552 to 1032, which leaves the gap of
    // 24 and both margins of 48.
    rect.SetAnchoredPosition({theme::Margin + c * (theme::Gap - trim) - trim / 2, edge == 0 ? offset : -offset});
    return rect;
}

}  // namespace

RectTransform& BottomRowCell(RectTransform& rect, int column, int columns, float height, float bottom) {
    return RowCell(rect, column, columns, height, bottom, 0);
}

RectTransform& TopRowCell(RectTransform& rect, int column, int columns, float height, float top) {
    return RowCell(rect, column, columns, height, top, 1);
}

// Both anchors meet in one point, so the size delta is the size itself. `heightFraction` runs from
// 0 at the parent's bottom to 1 at its top, and the rectangle's centre sits there.
RectTransform& CentreAt(RectTransform& rect, float heightFraction, float width, float height) {
    rect.SetAnchors({0.5f, heightFraction}, {0.5f, heightFraction});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

// `centreFromTop` is measured to the centre, not to the upper edge: a 100 high rectangle with its
// top 40 below the parent's needs 90.
RectTransform& CentreBelowTop(RectTransform& rect, float centreFromTop, float width, float height) {
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({0, -centreFromTop});
    return rect;
}

RectTransform& RectOf(engine::Component& component) { return RectTransform::Of(component.GetGameObject()); }

RectTransform& Node(RectTransform& parent, std::string name) { return RectTransform::Create(std::move(name), parent); }

// Any value of `taps` other than Catch leaves the image out of raycasts, so it does not take taps
// meant for what lies beneath it.
engine::Image& Panel(RectTransform& parent, std::string name, engine::Color color, Taps taps) {
    auto& image = Node(parent, std::move(name)).GetGameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(taps == Taps::Catch);
    return image;
}

engine::Text& Label(RectTransform& parent, std::string name, std::string text, float size, engine::Color color,
                    engine::TextAlignH alignH, Weight weight, engine::TextAlignV alignV) {
    auto& label = Node(parent, std::move(name)).GetGameObject().AddComponent<engine::Text>();
    engine::TextSettings settings;
    settings.FontSize = size;
    settings.TextColor = color;
    settings.AlignH = alignH;
    settings.AlignV = alignV;
    settings.Bold = weight == Weight::Bold;
    label.SetSettings(settings);
    label.SetText(std::move(text));
    // Text never takes the tap itself; otherwise a button's own label would cover the background
    // that is to catch it.
    label.SetRaycastTarget(false);
    return label;
}

// The background catches the taps and carries the Button. BarButton and LocalizedButton look up
// the text child by the name "Label" and use the result unchecked, so that name must stay the same
// in all three.
engine::Button& FilledButton(RectTransform& parent, std::string name, std::string label, engine::Color fill,
                             engine::Color labelColor) {
    auto& background = Panel(parent, std::move(name), fill, Taps::Catch);
    auto& button = background.GetGameObject().AddComponent<engine::Button>();
    engine::ColorBlock colors;
    colors.Pressed = engine::Color::FromRgba8(205, 210, 200);
    colors.Disabled = engine::Color::FromRgba8(230, 230, 230, 150);
    button.SetColors(colors);
    auto& text = Label(RectTransform::Of(background.GetGameObject()), "Label", std::move(label), theme::BodySize,
                       labelColor, engine::TextAlignH::Center, Weight::Bold);
    Stretch(RectTransform::Of(text.GetGameObject()), 24, 0, 24, 0);
    return button;
}

// The root fills its parent. WholeWidth, and through it CardGrid and AddonsList, relies on the
// PageWidth added here.
RectTransform& PageRoot(const char* name, engine::GameObject* parent) {
    auto& root = RectTransform::Create(name, parent);
    Stretch(root);
    root.GetGameObject().AddComponent<engine::CanvasGroup>();
    root.GetGameObject().AddComponent<BannerSpaceFitter>();
    root.GetGameObject().AddComponent<PageWidth>();
    return root;
}

// A root without a PageWidth is left as it is, with no error.
void WholeWidth(RectTransform& root) {
    if (auto* width = root.GetGameObject().GetComponent<PageWidth>()) width->SetSpan(PageWidth::Span::WholeScreen);
}

void CardGrid(RectTransform& root, RectTransform& view) {
    WholeWidth(root);
    view.GetGameObject().AddComponent<CardColumns>();
}

// The button hangs from the middle of the bar's left edge, one Gap in. FilledButton sets its label
// at BodySize, so the glyph is enlarged to TitleSize afterwards.
engine::Button& BarButton(RectTransform& bar, std::string name, std::string glyph) {
    auto& button = FilledButton(bar, std::move(name), std::move(glyph), theme::PrimaryDark, theme::OnPrimary);
    auto& rect = RectOf(button);
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({BarButtonSize, BarButtonSize});
    rect.SetAnchoredPosition({theme::Gap, 0});
    button.GetGameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(theme::TitleSize);
    return button;
}

// Returns the back button and hands the title out through `title`. The title starts empty, so the
// caller has to fill it and connect the button.
engine::Button& PageHeader(RectTransform& root, engine::Text*& title) {
    auto& bar = RectOf(Panel(root, "TopBar", theme::Primary));
    TopBand(bar, theme::TopBarHeight);
    auto& back = BarButton(bar, "BackButton", "\u2190");
    auto& label = Label(bar, "Title", "", theme::HeadingSize, theme::OnPrimary, engine::TextAlignH::Left, Weight::Bold);
    Stretch(RectOf(label), BarTitleInset, 0, theme::Margin, 0);
    FitOnOneLine(label, HeaderMinSize);
    // FitOnOneLine has just turned Wrap off; this adds the one exception for titles, and reading
    // the settings afresh keeps the fitting it set.
    engine::TextSettings settings = label.Settings();
    settings.WrapAtMinSize = true;
    label.SetSettings(settings);
    title = &label;
    return back;
}

// The current font size becomes the upper limit, so set the size before calling this. The lower
// limit is capped by it, which keeps the range valid: a label of 34 with `minSize` 40 gets 34 for
// both and does not shrink.
void FitOnOneLine(engine::Text& label, float minSize) {
    engine::TextSettings settings = label.Settings();
    settings.Wrap = false;
    settings.Overflow = engine::TextOverflow::Ellipsis;
    settings.AutoSize = true;
    settings.MaxSize = settings.FontSize;
    settings.MinSize = std::min(minSize, settings.FontSize);
    label.SetSettings(settings);
}

void CapName(engine::Text& label) {
    engine::TextSettings settings = label.Settings();
    settings.MaxCharacters = NameMaxCharacters;
    label.SetSettings(settings);
}

// Unlike FitOnOneLine this leaves Wrap alone, so a wrapping label may still use several lines
// while it shrinks. The font size must likewise be set beforehand.
void ShrinkToFit(engine::Text& label, float minSize) {
    engine::TextSettings settings = label.Settings();
    settings.Overflow = engine::TextOverflow::Ellipsis;
    settings.AutoSize = true;
    settings.MaxSize = settings.FontSize;
    settings.MinSize = std::min(minSize, settings.FontSize);
    label.SetSettings(settings);
}

// Top alignment keeps the first line in place when the text runs to more lines. Size and overflow
// stay as they were.
void WrapInColumn(engine::Text& label) {
    engine::TextSettings settings = label.Settings();
    settings.Wrap = true;
    settings.AlignV = engine::TextAlignV::Top;
    label.SetSettings(settings);
}

// Turns `view` into a clipped, vertical-only scroller with a "Content" child for the rows. The
// content hangs from the view's top edge with its pivot there, so it grows downwards as rows are
// added. Its height starts at zero and comes from the fitter, which follows the layout group's
// preferred height; without either, there would be nothing to scroll.
engine::ScrollRect& VerticalScroll(RectTransform& view) {
    view.GetGameObject().AddComponent<engine::RectMask>();
    auto& content = RectTransform::Create("Content", view);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    content.GetGameObject().AddComponent<engine::VerticalLayoutGroup>().SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetContent(&content);
    return scroll;
}

// Makes only the row: no mask, ScrollRect or size fitter is added, and the width starts at zero,
// so the caller must supply what it needs of these. The layout group controls neither width nor
// height of the children, so each must bring its own size.
RectTransform& HorizontalContent(RectTransform& view, float spacing) {
    auto& content = RectTransform::Create("Content", view);
    content.SetAnchors({0, 0}, {0, 1});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, 0});
    auto& row = content.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(spacing);
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    return content;
}

engine::Text& LocalizedLabel(RectTransform& parent, std::string name, engine::LocalizedString text, float size,
                             engine::Color color, Weight weight) {
    auto& label = Label(parent, std::move(name), "", size, color, engine::TextAlignH::Center, weight);
    label.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(text));
    return label;
}

engine::Button& LocalizedButton(RectTransform& parent, std::string name, engine::LocalizedString label,
                                engine::Color fill, engine::Color labelColor) {
    auto& button = FilledButton(parent, std::move(name), "", fill, labelColor);
    // The binding goes on the text child rather than on the button's own object, because that is
    // where the Text is. The label is created empty for the binding to fill.
    button.GetGameObject().Find("Label")->AddComponent<engine::LocalizedTextBinding>().SetStringReference(
        std::move(label));
    return button;
}

// Give the slot its final size before calling this, since the broken mark is measured from it
// once, here. The loader receives both state objects; the placeholder starts active and the broken
// state hidden.
ImageLoader& PictureSlot(RectTransform& slot, PictureDetail detail) {
    auto& picture = slot.GetGameObject().AddComponent<engine::Image>();
    picture.SetColor(engine::Color::White());
    picture.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);
    auto& sprites = slot.GetGameObject().AddComponent<ImageSpriteController>(&picture);
    auto& placeholder = RectOf(Panel(slot, "LoadingState", theme::Track));
    Stretch(placeholder);
    if (detail == PictureDetail::Framed) {
        auto& glyph = RectOf(Panel(placeholder, "Glyph", engine::Color::FromHex(0xE9EEE4)));
        // Anchors at 0.3 and 0.7 with no size delta make the glyph cover the middle 40% of the
        // tile in each direction, whatever the slot's size.
        glyph.SetAnchors({0.3f, 0.3f}, {0.7f, 0.7f});
        glyph.SetSizeDelta({0, 0});
    }
    // The broken mark takes the placeholder's place when the picture cannot be shown; the same
    // tile, so the slot does not jump, with the mark at nine twentieths of its shorter side.
    auto& broken = RectOf(Panel(slot, "BrokenState", theme::Track));
    Stretch(broken);
    const engine::Vector2 size = slot.SizeDelta();
    // A 200 x 160 slot gives 0.45 * 160 = 72, and the sprite below is painted at twice that, 144
    // pixels. The size delta of a stretched slot is zero or negative instead of its real size, so
    // such a slot gets the minimum of 48.
    const float side = std::max(48.0f, std::round(0.45f * std::min(size.X, size.Y)));
    auto& mark = Panel(broken, "BrokenPictureMark", engine::Color::White());
    mark.SetSprite(art::BrokenPictureSprite(theme::TextSecondary.WithAlpha(0.75f), static_cast<int>(2 * side)));
    auto& markRect = RectOf(mark);
    markRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    markRect.SetSizeDelta({side, side});
    broken.GetGameObject().SetActive(false);
    auto& loader =
        slot.GetGameObject().AddComponent<ImageLoader>(&sprites, &placeholder.GetGameObject(), &broken.GetGameObject());
    // Plain slots hold the previews of cards, framed ones the screenshots of an add-on's page.
    if (detail == PictureDetail::Plain) loader.SetMaxPictureSize(ImageLoader::PreviewPictureSize);
    return loader;
}

// `top` is the space kept free above the list, for instance for a header. The view itself catches
// taps, so a touch between two cards still lands on the list. `root` should come from PageRoot, or
// CardGrid cannot widen it.
AddonsListScrollRect& AddonsList(RectTransform& root, float top) {
    auto& view = RectOf(Panel(root, "AddonsScrollRect", Clear, Taps::Catch));
    Stretch(view, 0, top, 0, 0);
    engine::ScrollRect& scroll = VerticalScroll(view);
    auto& column = *scroll.Content()->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
    // These come to 32, 32, 32 and 48 pixels in the order given; the casts are there because the
    // theme's spacings are floats.
    column.SetPadding({static_cast<int>(theme::Margin) - 16, static_cast<int>(theme::Margin) - 16,
                       static_cast<int>(theme::Gap) + 8, static_cast<int>(theme::Margin)});
    column.SetSpacing(theme::Gap);
    // The cards keep the heights they bring, and the column only places them one under another.
    column.SetChildControlHeight(false);
    view.GetGameObject().AddComponent<NeedAddLastChecker>();
    CardGrid(root, view);
    return view.GetGameObject().AddComponent<AddonsListScrollRect>();
}

}  // namespace app::uikit

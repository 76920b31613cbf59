/*
 * Builds the shared pieces of the page templates as named objects under a parent the caller
 * passes, and hands back references or pointers to parts of them so that the caller can place or
 * wire them further. The kit makes the objects; the code here adds the geometry in logical pixels,
 * the colours and the localized text. BoxButton goes through RowButton and then changes one
 * colour, while the other builders stand alone. Text settings are changed by reading a copy,
 * editing it and setting it back, so the settings not named keep their values.
 */
#include "scene/templates/TemplateParts.h"

#include "scene/ProceduralArt.h"
#include "ui/pages/AddonsListButton.h"
#include "ui/widgets/ImageLoadingBar.h"
#include "ui/widgets/LoadingPercentsText.h"

namespace app::parts {

namespace kit = uikit;
using engine::LocalizedString;
using kit::RectOf;

engine::Button& TitledHeader(RectTransform& root, LocalizedString title) {
    engine::Text* label = nullptr;
    engine::Button& back = kit::PageHeader(root, label);
    // PageHeader sets `label` through its reference parameter, so it has to run before the binding
    // is added.
    label->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(title));
    return back;
}

// The app's mark (ProceduralArt's emblem).
void Emblem(RectTransform& parent, float centreFromTop) {
    auto& tile = kit::Panel(parent, "Emblem", engine::Color::White());
    tile.SetSprite(art::BlockEmblem());
    kit::CentreBelowTop(RectOf(tile), centreFromTop, 300, 300);
}

std::pair<ImageLoadingBar*, LoadingPercentsText*> Progress(RectTransform& parent, float barFromTop,
                                                           float percentsFromTop) {
    engine::Image& trackImage = kit::Panel(parent, "LoadingBar", theme::Track);
    auto& track = RectOf(trackImage);
    kit::CentreBelowTop(track, barFromTop, ProgressBarWidth, 26);
    // The fill is a child of the track and stretched over it, so both always share one rectangle;
    // progress shows through the fill amount, not through a change of width.
    auto& fill = kit::Panel(track, "Fill", theme::Primary);
    kit::Stretch(RectOf(fill));
    fill.SetType(engine::Image::ImageType::Filled);
    // Starts empty, in step with the "0 %" the label below is created with.
    fill.SetFillAmount(0);
    // The bar component sits on the track's object and is given both images, since a failed load
    // changes the track's colour as well as the fill.
    auto& bar = track.GetGameObject().AddComponent<ImageLoadingBar>(&fill, &trackImage, theme::DangerSoft);
    auto& percentsLabel = kit::Label(parent, "PercentsText", "0 %", theme::CaptionSize, theme::TextSecondary);
    kit::CentreBelowTop(RectOf(percentsLabel), percentsFromTop, 400, 60);
    return {&bar, &percentsLabel.GetGameObject().AddComponent<LoadingPercentsText>()};
}

engine::Button& RowButton(RectTransform& parent, std::string name, LocalizedString label, int column, int columns,
                          ButtonStyle style, float height, float offset, RowEdge edge) {
    // Only one branch of the choice runs, so `name` and `label` are moved from once. The primary
    // style leaves the colours to the kit's defaults.
    engine::Button& button =
        style == ButtonStyle::Primary
            ? kit::LocalizedButton(parent, std::move(name), std::move(label))
            : kit::LocalizedButton(parent, std::move(name), std::move(label), theme::Surface, theme::Primary);
    if (edge == RowEdge::Top)
        kit::TopRowCell(RectOf(button), column, columns, height, offset);
    else
        kit::BottomRowCell(RectOf(button), column, columns, height, offset);
    return button;
}

engine::Button& BoxButton(RectTransform& box, std::string name, LocalizedString label, int column, int columns,
                          ButtonStyle style) {
    // Height, offset and edge are fixed here, so that the buttons of one box line up whatever
    // their column. The recolouring below needs the Image to be on the button's own object.
    engine::Button& button = RowButton(box, std::move(name), std::move(label), column, columns, style,
                                       theme::ButtonHeight, theme::Margin, RowEdge::Bottom);
    // Buttons that are not the answer sit on the box's white: they take the track's colour.
    if (style == ButtonStyle::Secondary) button.GetGameObject().GetComponent<engine::Image>()->SetColor(theme::Track);
    return button;
}

// Adds a binding without a string reference, so call it once for a label and set the reference on
// the result.
engine::LocalizedTextBinding& BoxText(engine::Text& label) {
    engine::TextSettings settings = label.Settings();
    settings.LineSpacing = 1.2f;
    label.SetSettings(settings);
    return label.GetGameObject().AddComponent<engine::LocalizedTextBinding>();
}

engine::Button& MenuButton(RectTransform& root, std::string name, LocalizedString label, float top, ButtonStyle style) {
    auto& button = style == ButtonStyle::Primary
                       ? kit::LocalizedButton(root, std::move(name), std::move(label))
                       : kit::LocalizedButton(root, std::move(name), std::move(label), theme::Surface, theme::Primary);
    kit::TopBand(RectOf(button), theme::ButtonHeight, top, theme::Margin);
    return button;
}

RectTransform& AtBarEnd(RectTransform& rect, float size, float fromRight) {
    // Anchors and pivot both lie at the middle of the right edge, so the offset is measured
    // between right edges and is negative to go left. With size 120 and fromRight 24, the square
    // covers the stretch from 144 to 24 units left of the bar's end.
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    rect.SetPivot({1, 0.5f});
    rect.SetSizeDelta({size, size});
    rect.SetAnchoredPosition({-fromRight, 0});
    return rect;
}

void AlignText(engine::Text& text, engine::TextAlignH alignH) {
    engine::TextSettings settings = text.Settings();
    settings.AlignH = alignH;
    text.SetSettings(settings);
}

engine::Text& EmptyListMessage(RectTransform& root, std::string name, LocalizedString text, const char* glyph) {
    auto& message = LocalizedLabel(root, std::move(name), std::move(text), theme::BodySize, theme::TextSecondary);
    kit::CentreAt(RectOf(message), 0.5f, 1080 - 4 * theme::Margin, 260);
    auto& mark = kit::Label(RectOf(message), "Mark", glyph, 150, theme::Accent);
    // The negative top lifts the glyph out of the message's rectangle: 180 tall from 190 above its
    // top edge, it ends 10 above the text.
    kit::TopBand(RectOf(mark), 180, -190);
    auto& browse = kit::LocalizedButton(RectOf(message), "AddonsListButton", {"MainMenu", "AddonsList"});
    auto& browseRect = RectOf(browse);
    // Anchored to the message's bottom edge but pivoted at its own top, the button hangs below the
    // text with theme::Margin between them, and follows if the message's height changes.
    browseRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    browseRect.SetPivot({0.5f, 1});
    browseRect.SetSizeDelta({640, theme::ButtonHeight});
    browseRect.SetAnchoredPosition({0, -theme::Margin});
    browse.GetGameObject().AddComponent<AddonsListButton>();
    return message;
}

}  // namespace app::parts

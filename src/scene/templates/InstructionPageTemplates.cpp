#include "scene/templates/InstructionPageTemplates.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scene/Painter.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/LongInstructionPage.h"
#include "ui/pages/ShortInstructionPage.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
namespace kit = uikit;

constexpr const char* InstructionsTable = "Instructions";

// ---- pictures -------------------------------------------------------------------------------
// One flat picture per kind, painted at the size it is drawn (one texture pixel per logical
// pixel, smoothed at the edges): a phone with the download button, an arrow, and what the game
// receives.

constexpr int PictureWidth = 984;
constexpr int PictureHeight = 400;

constexpr Color Grass = theme::Grass;
constexpr Color FarHill = Color::FromHex(0xA9D88E);
constexpr Color Wood = Color::FromHex(0xC8924A);
constexpr Color WoodLight = Color::FromHex(0xE0B070);
constexpr Color WoodShade = Color::FromHex(0x9C6B30);
constexpr Color Hair = Color::FromHex(0x6B431F);
constexpr Color Sky = Color::FromHex(0xA9DDF3);
constexpr Color Leaves = Color::FromHex(0x2F7D32);
constexpr Color SkinTone = Color::FromHex(0xE0AC69);
constexpr Color Trousers = Color::FromHex(0x3B5BA5);

engine::SpritePtr ToSprite(const paint::Painter& painter, std::string key) {
    return engine::Sprite::Create(painter.ToTexture(), std::move(key));
}

void FillIn(paint::Painter& p, const paint::Distance& shape, Color color) {
    p.Fill(shape, color, 0, 0, PictureWidth, PictureHeight);
}

// A small landscape clipped to `frame`: sky, sun, two hills.
void Landscape(paint::Painter& p, const paint::Distance& frame, float x0, float y0, float x1, float y1) {
    const float w = x1 - x0, h = y1 - y0;
    FillIn(p, frame, Sky);
    FillIn(p, paint::Intersection(frame, paint::Disc(x0 + w * 0.78f, y0 + h * 0.26f, h * 0.11f)), theme::Accent);
    FillIn(p, paint::Intersection(frame, paint::Disc(x0 + w * 0.22f, y1 + h * 0.55f, h * 0.95f)), FarHill);
    FillIn(p, paint::Intersection(frame, paint::Disc(x0 + w * 0.8f, y1 + h * 0.75f, h * 1.0f)), Grass);
}

// What every picture shares: the phone with the download button at the left and the arrow to
// the game; the kind's own part goes into the square at x 640..928.
paint::Painter HandOffPicture() {
    paint::Painter p(PictureWidth, PictureHeight);
    p.RoundedRect(0, 0, PictureWidth, PictureHeight, 0, theme::Surface);
    p.RoundedRect(0, 0, PictureWidth, 3, 0, theme::SurfaceBorder);
    p.RoundedRect(0, PictureHeight - 3, PictureWidth, PictureHeight, 0, theme::SurfaceBorder);
    p.RoundedRect(118, 52, 306, 360, 18, Color::Black(), 0.12f);  // its shadow
    p.RoundedRect(112, 40, 300, 352, 30, theme::TextPrimary);     // the phone
    p.RoundedRect(124, 62, 288, 330, 16, theme::Background);      // its screen
    FillIn(p, paint::Intersection(paint::RoundedBox(124, 62, 288, 330, 16), paint::RoundedBox(124, 62, 288, 98, 0)),
           theme::Primary);                                                       // the page's top bar
    Landscape(p, paint::RoundedBox(142, 116, 270, 222, 12), 142, 116, 270, 222);  // the add-on's picture
    p.RoundedRect(142, 244, 270, 304, 16, theme::Primary);                        // the download button
    p.Line({206, 256}, {206, 282}, 7, theme::OnPrimary);
    p.Polygon({{192, 276}, {220, 276}, {206, 294}}, theme::OnPrimary);
    p.RoundedRect(186, 338, 226, 344, 3, theme::TextSecondary);  // the phone's home bar
    p.Line({382, 200}, {540, 200}, 22, theme::Accent);           // the arrow to the game
    p.Polygon({{532, 160}, {588, 200}, {532, 240}}, theme::Accent);
    return p;
}

// A wooden crate holding a puzzle piece: a pack for the game.
engine::SpritePtr AddonPicture() {
    paint::Painter p = HandOffPicture();
    p.RoundedRect(664, 168, 916, 352, 14, Color::Black(), 0.12f);
    p.RoundedRect(656, 156, 908, 340, 14, Wood);
    for (float y : {216.0f, 278.0f}) p.Line({672, y}, {892, y}, 6, WoodShade);
    p.RoundedRect(656, 156, 690, 340, 12, WoodShade);
    p.RoundedRect(874, 156, 908, 340, 12, WoodShade);
    // The piece rises out of the open crate.
    const paint::Distance piece = paint::Union(
        paint::Union(paint::RoundedBox(724, 70, 840, 170, 16), paint::Disc(782, 64, 24)), paint::Disc(846, 120, 24));
    FillIn(p, piece, theme::Primary);
    p.RoundedRect(640, 140, 924, 176, 12, WoodLight);  // the crate's rim, in front of the piece
    return ToSprite(p, "painted/instructions/addon");
}

// A world: a landscape card with a tree.
engine::SpritePtr WorldPicture() {
    paint::Painter p = HandOffPicture();
    p.RoundedRect(650, 66, 938, 354, 28, Color::Black(), 0.12f);
    const paint::Distance card = paint::RoundedBox(640, 56, 928, 344, 28);
    Landscape(p, card, 640, 56, 928, 344);
    p.RoundedRect(692, 196, 708, 276, 6, Hair);
    p.Circle(700, 180, 38, Leaves);
    p.Circle(680, 200, 26, Leaves);
    p.Circle(720, 200, 26, Leaves);
    return ToSprite(p, "painted/instructions/world");
}

// A skin: a figure of rounded shapes.
engine::SpritePtr SkinsPicture() {
    paint::Painter p = HandOffPicture();
    const float x = 784;
    for (float side : {-1.0f, 1.0f}) {
        p.Line({x + side * 22, 250}, {x + side * 26, 332}, 34, Trousers);                         // legs
        p.RoundedRect(x + side * 26 - 24, 326, x + side * 26 + 24, 346, 10, theme::TextPrimary);  // shoes
        p.Line({x + side * 50, 156}, {x + side * 66, 246}, 28, theme::Primary);                   // arms
        p.Circle(x + side * 67, 256, 15, SkinTone);                                               // hands
    }
    p.RoundedRect(x - 56, 142, x + 56, 262, 32, theme::Primary);  // body
    p.RoundedRect(x - 14, 118, x + 14, 150, 8, SkinTone);         // neck
    p.Circle(x, 92, 50, SkinTone);                                // head
    p.Fill(paint::Intersection(paint::Disc(x, 92, 53), paint::RoundedBox(x - 60, 30, x + 60, 76, 0)), Hair, x - 60, 30,
           x + 60, 80);
    p.Circle(x - 18, 98, 6, theme::TextPrimary);  // eyes
    p.Circle(x + 18, 98, 6, theme::TextPrimary);
    p.Line({x - 12, 118}, {x, 124}, 4, theme::TextPrimary);  // a smile
    p.Line({x, 124}, {x + 12, 118}, 4, theme::TextPrimary);
    return ToSprite(p, "painted/instructions/skins");
}

// The three pictures, painted by the first instruction page of either length and shared by all.
struct KindPictures {
    engine::SpritePtr Addon = AddonPicture();
    engine::SpritePtr World = WorldPicture();
    engine::SpritePtr Skins = SkinsPicture();
};

const KindPictures& Pictures() {
    static const KindPictures pictures;
    return pictures;
}

// ---- content --------------------------------------------------------------------------------

InstructionComponent TextBlock(const std::string& key) {
    return {engine::LocalizedString(InstructionsTable, key), nullptr};
}
InstructionComponent ImageBlock(engine::SpritePtr image) { return {{}, std::move(image)}; }

enum class Length { Short, Long };

// The blocks for one kind, named by the kind's prefix of the table's keys.
InstructionPageElementsContainer::ContentElements Content(const std::string& kind, engine::SpritePtr picture,
                                                          Length length) {
    if (length == Length::Short)
        return {TextBlock(kind + "Intro"), ImageBlock(std::move(picture)), TextBlock("Download"),
                TextBlock("HandOver"),     TextBlock(kind + "Find"),       TextBlock("NothingHappens")};
    return {TextBlock(kind + "Intro"),       TextBlock("LongBefore"),   ImageBlock(std::move(picture)),
            TextBlock("LongDownload"),       TextBlock("LongHandOver"), TextBlock(kind + "LongFind"),
            TextBlock("LongNothingHappens"), TextBlock("LongStillNot")};
}

// A text block: a paragraph as wide as the column, as tall as its lines.
engine::Template<engine::LocalizedTextBinding> TextTemplate() {
    return engine::Template<engine::LocalizedTextBinding>([](GameObject* parent) -> engine::LocalizedTextBinding& {
        auto& label = kit::Label(RectTransform::Of(*parent), "Text", "", theme::BodySize, theme::TextPrimary,
                                 engine::TextAlignH::Left, kit::Weight::Regular, engine::TextAlignV::Top);
        engine::TextSettings settings = label.Settings();
        settings.LineSpacing = 1.25f;
        label.SetSettings(settings);
        return label.GetGameObject().AddComponent<engine::LocalizedTextBinding>();
    });
}

// An image block: the picture at its own size, kept in proportion if the column is narrower.
engine::Template<engine::Image> ImageTemplate() {
    return engine::Template<engine::Image>([](GameObject* parent) -> engine::Image& {
        auto& image = kit::Node(RectTransform::Of(*parent), "Image").GetGameObject().AddComponent<engine::Image>();
        image.SetColor(Color::White());
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        return image;
    });
}

// What both instruction pages are: the title bar with the back button, and below it (down to
// `bottom` above the screen's edge) the scrolling column of blocks.
template <typename Container>
Container& InstructionPageFrame(const char* name, GameObject* parent, const SimplePageAnimationParameters& moves,
                                const char* titleKey, const KindPictures& pictures, Length length, float bottom) {
    auto& root = kit::PageRoot(name, parent);
    root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
    auto& container = root.GetGameObject().AddComponent<Container>();
    container.SetIsHideByEscape(true);

    kit::Stretch(kit::RectOf(kit::Panel(root, "Background", theme::Background)));
    auto& view = kit::RectOf(kit::Panel(root, "TextScrollRect", kit::Clear, kit::Taps::Catch));
    kit::Stretch(view, 0, theme::TopBarHeight, 0, bottom);
    engine::ScrollRect& scroll = kit::VerticalScroll(view);
    auto& column = *scroll.Content()->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
    const int margin = static_cast<int>(theme::Margin);
    column.SetPadding({margin, margin, margin, margin});
    column.SetSpacing(theme::Margin);

    engine::Text* title = nullptr;
    engine::Button& back = kit::PageHeader(root, title);
    title->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(
        {InstructionsTable, titleKey});

    InstructionPageElementsContainer::Widgets widgets;
    widgets.BackButton = &back;
    widgets.TextScrollRect = &scroll;
    widgets.TextTemplate = TextTemplate();
    widgets.ImageTemplate = ImageTemplate();
    widgets.McaddonContentElements = Content("Addon", pictures.Addon, length);
    widgets.McworldContentElements = Content("World", pictures.World, length);
    widgets.McskinsContentElements = Content("Skins", pictures.Skins, length);
    container.SetWidgets(std::move(widgets));
    return container;
}

}  // namespace

engine::Template<ShortInstructionPageElementsContainer> InstructionPageTemplates::ShortInstructionPage(
    const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<ShortInstructionPageElementsContainer>(
        [moves](GameObject* parent) -> ShortInstructionPageElementsContainer& {
            const KindPictures& pictures = Pictures();
            const float buttonBand = theme::ButtonHeight + 2 * theme::Margin;
            auto& container = InstructionPageFrame<ShortInstructionPageElementsContainer>(
                "ShortInstructionPageElementsContainer", parent, moves, "ShortTitle", pictures, Length::Short,
                buttonBand);
            auto& root = kit::RectOf(container);
            // A thin rule between the column and the button, so the text does not seem cut off.
            kit::BottomBand(kit::RectOf(kit::Panel(root, "Divider", theme::SurfaceBorder)), 2, buttonBand);
            auto& more =
                kit::LocalizedButton(root, "OnLongInstructionButton", {InstructionsTable, "LongInstructionButton"});
            kit::BottomBand(kit::RectOf(more), theme::ButtonHeight, theme::Margin, theme::Margin);
            container.SetOnLongInstructionButton(&more);
            return container;
        });
}

engine::Template<LongInstructionPageElementsContainer> InstructionPageTemplates::LongInstructionPage(
    const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<LongInstructionPageElementsContainer>(
        [moves](GameObject* parent) -> LongInstructionPageElementsContainer& {
            const KindPictures& pictures = Pictures();
            return InstructionPageFrame<LongInstructionPageElementsContainer>(
                "LongInstructionPageElementsContainer", parent, moves, "LongTitle", pictures, Length::Long, 0);
        });
}

}  // namespace app

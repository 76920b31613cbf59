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
// One flat picture per kind, painted on a coarse grid and drawn four logical pixels per cell: a
// phone with the download button, an arrow, and what the game receives.

constexpr int PictureWidth = 246;  // cells
constexpr int PictureHeight = 100;
constexpr float CellsPerUnit = 25;  // 100 / 25 = 4 logical pixels per cell: 984 x 400

class CellPicture {
public:
    explicit CellPicture(Color background) : _rgba(PictureWidth * PictureHeight * 4) {
        Fill(0, 0, PictureWidth, PictureHeight, background);
    }

    void Fill(int x, int y, int width, int height, Color color) {
        for (int row = std::max(0, y); row < std::min(PictureHeight, y + height); ++row)
            for (int column = std::max(0, x); column < std::min(PictureWidth, x + width); ++column)
                Put(column, row, color);
    }
    // A block seen from above a corner: a lighter top face and two shaded sides, `size` cells
    // wide with its top corner at (x, y).
    void Block(int x, int y, int size, Color top, Color left, Color right) {
        const int half = size / 2, quarter = size / 4;
        for (int column = 0; column < size; ++column) {
            const int fromCentre = column < half ? half - 1 - column : column - half;
            const int topHeight = quarter - fromCentre / 2;  // the diamond's half-height here
            const int centreY = y + quarter;
            Fill(x + column, centreY - topHeight, 1, 2 * topHeight, top);
            Fill(x + column, centreY + topHeight, 1, half, column < half ? left : right);
        }
    }
    // A disc of `radius` cells centred at (cx, cy).
    void Disc(float cx, float cy, float radius, Color color) {
        for (int row = 0; row < PictureHeight; ++row)
            for (int column = 0; column < PictureWidth; ++column) {
                const float dx = static_cast<float>(column) + 0.5f - cx, dy = static_cast<float>(row) + 0.5f - cy;
                if (dx * dx + dy * dy <= radius * radius) Put(column, row, color);
            }
    }
    // An arrow pointing right, its shaft `thickness` cells thick, centred on row `y`.
    void ArrowRight(int x, int y, int length, int thickness, Color color) {
        const int head = thickness * 2;
        Fill(x, y - thickness / 2, length - head, thickness, color);
        for (int column = 0; column < head; ++column) {
            const int reach = head - column;
            Fill(x + length - head + column, y - reach, 1, 2 * reach, color);
        }
    }
    // An arrow pointing down, centred on column `x`.
    void ArrowDown(int x, int y, int length, int thickness, Color color) {
        const int head = thickness * 2;
        Fill(x - thickness / 2, y, thickness, length - head, color);
        for (int row = 0; row < head; ++row) {
            const int reach = head - row;
            Fill(x - reach, y + length - head + row, 2 * reach, 1, color);
        }
    }

    engine::SpritePtr ToSprite(std::string key) && {
        auto texture = std::make_shared<engine::Texture>(PictureWidth, PictureHeight, std::move(_rgba));
        auto sprite = std::make_shared<engine::Sprite>(*engine::Sprite::Create(std::move(texture), std::move(key)));
        sprite->PixelsPerUnit = CellsPerUnit;
        return sprite;
    }

private:
    void Put(int x, int y, Color color) {
        uint8_t* pixel =
            &_rgba[(static_cast<size_t>(y) * static_cast<size_t>(PictureWidth) + static_cast<size_t>(x)) * 4];
        pixel[0] = static_cast<uint8_t>(std::lround(color.R * 255));
        pixel[1] = static_cast<uint8_t>(std::lround(color.G * 255));
        pixel[2] = static_cast<uint8_t>(std::lround(color.B * 255));
        pixel[3] = static_cast<uint8_t>(std::lround(color.A * 255));
    }

    std::vector<uint8_t> _rgba;
};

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

// What every picture shares: the phone with the download button at the left and the arrow to
// the game; the kind's own part goes into the square at x 160..232.
CellPicture HandOffPicture() {
    CellPicture picture(theme::Surface);
    picture.Fill(0, 0, PictureWidth, 1, theme::SurfaceBorder);
    picture.Fill(0, PictureHeight - 1, PictureWidth, 1, theme::SurfaceBorder);
    picture.Fill(28, 10, 48, 80, theme::TextPrimary);  // the phone
    picture.Fill(31, 16, 42, 66, theme::Background);   // its screen
    picture.Fill(31, 16, 42, 8, theme::Primary);       // the page's top bar
    picture.Fill(36, 62, 32, 14, theme::Primary);      // the download button
    picture.ArrowDown(52, 64, 10, 2, theme::OnPrimary);
    picture.Fill(36, 30, 32, 26, theme::Track);        // the add-on's picture
    picture.Fill(48, 84, 8, 2, theme::TextSecondary);  // the phone's home bar
    picture.ArrowRight(94, 50, 50, 6, theme::Accent);
    return picture;
}

// A wooden crate with a plus on it: a pack for the game.
engine::SpritePtr AddonPicture() {
    CellPicture picture = HandOffPicture();
    picture.Block(164, 20, 64, WoodLight, Wood, WoodShade);
    picture.Fill(192, 30, 8, 12, theme::OnPrimary);  // the plus on the lid
    picture.Fill(186, 33, 20, 6, theme::OnPrimary);
    return std::move(picture).ToSprite("painted/instructions/addon");
}

// A small landscape: sky, a round sun, a round tree on soft hills.
engine::SpritePtr WorldPicture() {
    CellPicture picture = HandOffPicture();
    picture.Fill(160, 14, 72, 72, Sky);
    picture.Disc(219, 26, 6, theme::Accent);  // the sun
    for (int column = 160; column < 232; ++column) {
        const float t = static_cast<float>(column - 160) / 72.0f;
        const int far = static_cast<int>(std::lround(56 - 10 * std::sin(t * 3.1f + 0.4f)));
        const int near = static_cast<int>(std::lround(68 - 6 * std::sin(t * 4.4f + 2.2f)));
        picture.Fill(column, far, 1, 86 - far, FarHill);
        picture.Fill(column, near, 1, 86 - near, Grass);
    }
    picture.Fill(175, 46, 4, 20, Hair);  // a tree
    picture.Disc(177, 40, 10, Leaves);
    return std::move(picture).ToSprite("painted/instructions/world");
}

engine::SpritePtr SkinsPicture() {
    CellPicture picture = HandOffPicture();
    picture.Fill(184, 12, 24, 22, SkinTone);  // head
    picture.Fill(184, 12, 24, 6, Hair);       // hair
    picture.Fill(189, 22, 4, 3, theme::TextPrimary);
    picture.Fill(199, 22, 4, 3, theme::TextPrimary);
    picture.Fill(184, 34, 24, 30, theme::Primary);  // body
    picture.Fill(174, 34, 10, 28, SkinTone);        // arms
    picture.Fill(208, 34, 10, 28, SkinTone);
    picture.Fill(174, 34, 10, 10, theme::Primary);  // sleeves
    picture.Fill(208, 34, 10, 10, theme::Primary);
    picture.Fill(184, 64, 11, 24, Trousers);  // legs
    picture.Fill(197, 64, 11, 24, Trousers);
    return std::move(picture).ToSprite("painted/instructions/skins");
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

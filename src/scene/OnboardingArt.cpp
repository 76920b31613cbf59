#include "scene/OnboardingArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "scene/Painter.h"
#include "scene/Theme.h"

namespace app::onboardingart {
namespace {

using engine::Color;
using engine::Vector2;
using paint::Distance;
using paint::Intersection;
using paint::Painter;
using paint::RoundedBox;

// ---- colours and motifs -------------------------------------------------------------------------

constexpr Color Halo = Color::FromHex(0xE3ECDA);
constexpr Color SkyDeep = Color::FromHex(0x6DB6E3);
constexpr Color Ink = Color::FromHex(0x2D3A2C);
constexpr Color Line = Color::FromHex(0xCBD5C3);
constexpr Color Shadow = Color::FromHex(0x1E2A1D);

// A card with a soft shadow below it.
void Card(Painter& p, float x0, float y0, float x1, float y1, float radius, Color color = theme::Surface) {
    p.RoundedRect(x0 + 4, y0 + 12, x1 + 4, y1 + 14, radius, Shadow, 0.10f);
    p.RoundedRect(x0, y0, x1, y1, radius, color);
}

// Grey bars that stand for lines of text.
void TextLines(Painter& p, float x, float y, float width, int lines, float height = 18, Color color = Line) {
    for (int i = 0; i < lines; ++i) {
        float w = i + 1 == lines && lines > 1 ? width * 0.6f : width;
        p.RoundedRect(x, y + i * height * 1.9f, x + w, y + i * height * 1.9f + height, height / 2, color);
    }
}

// A wooden crate, the app's emblem's motif: a box of planks with a lighter rim and two nails.
void Block(Painter& p, float x, float y, float size) {
    const float r = size * 0.12f;
    const Color wood = Color::FromHex(0xC8924A), plank = Color::FromHex(0x9C6B30), rim = Color::FromHex(0xE0B070);
    p.RoundedRect(x, y, x + size, y + size, r, wood);
    p.RoundedRect(x, y, x + size, y + size * 0.18f, r, rim);
    p.RoundedRect(x + size * 0.08f, y + size * 0.45f, x + size * 0.92f, y + size * 0.52f, 2, plank);
    p.RoundedRect(x + size * 0.08f, y + size * 0.72f, x + size * 0.92f, y + size * 0.79f, 2, plank);
    p.Circle(x + size * 0.16f, y + size * 0.32f, size * 0.04f, plank);
    p.Circle(x + size * 0.84f, y + size * 0.32f, size * 0.04f, plank);
}

// A small landscape inside the box: sky, the sun and two soft hills, a far paler one behind.
void Landscape(Painter& p, float x0, float y0, float x1, float y1, float radius) {
    p.RoundedRect(x0, y0, x1, y1, radius, SkyDeep);
    p.RoundedRect(x0, y0, x1, y0 + (y1 - y0) * 0.55f, radius, theme::Sky);
    const float w = x1 - x0, h = y1 - y0;
    p.Circle(x0 + w * 0.78f, y0 + h * 0.28f, h * 0.12f, theme::Accent);
    // The hills are clipped to the box, so that its bottom corners stay round.
    Distance box = RoundedBox(x0, y0, x1, y1, radius);
    const Color farHill = Color::FromHex(0xA9D88E), nearHill = theme::Grass;
    p.Fill(Intersection(paint::Disc(x0 + w * 0.25f, y1 + h * 0.55f, h * 1.05f), box), farHill, x0, y0, x1, y1);
    p.Fill(Intersection(paint::Disc(x0 + w * 0.85f, y1 + h * 0.9f, h * 1.25f), box), nearHill, x0, y0, x1, y1);
}

// ---- the pictures -------------------------------------------------------------------------------

void PaintWelcome(Painter& p) {
    const float cx = PictureWidth / 2.0f, cy = PictureHeight / 2.0f + 10;
    p.Circle(cx, cy, 270, Halo);
    p.Circle(cx - 250, cy - 190, 14, theme::Accent);
    p.Circle(cx + 280, cy - 120, 10, theme::Primary, 0.6f);
    p.Circle(cx + 230, cy + 230, 16, theme::Accent, 0.8f);
    p.Circle(cx - 290, cy + 150, 9, theme::Primary, 0.5f);

    // The app's tile in the middle.
    Card(p, cx - 150, cy - 150, cx + 150, cy + 150, 56, theme::Primary);
    const Color band = Color::FromHex(0x58A552);
    p.RoundedRect(cx - 150, cy - 150, cx + 150, cy - 40, 56, band);
    p.Fill(RoundedBox(cx - 150, cy - 90, cx + 150, cy - 40, 0), band, cx - 150, cy - 90, cx + 150, cy - 40);
    Block(p, cx - 100, cy - 10, 86);
    Block(p, cx + 14, cy - 10, 86);
    Block(p, cx - 43, cy - 100, 86);

    // A pack, a world and a skin around it.
    Card(p, cx - 330, cy - 40, cx - 170, cy + 120, 30);
    p.RoundedRect(cx - 300, cy - 10, cx - 200, cy + 90, 18, theme::Accent);
    p.RoundedRect(cx - 276, cy + 14, cx - 224, cy + 66, 10, theme::Surface, 0.85f);

    Card(p, cx + 160, cy - 250, cx + 330, cy - 100, 30);
    Landscape(p, cx + 180, cy - 230, cx + 310, cy - 120, 16);

    Card(p, cx + 150, cy + 60, cx + 300, cy + 220, 30);
    p.Circle(cx + 225, cy + 105, 26, Color::FromHex(0xE8B98F));
    p.RoundedRect(cx + 188, cy + 138, cx + 262, cy + 200, 16, Color::FromHex(0x4A90C8));
}

void PaintBrowse(Painter& p) {
    const float cx = PictureWidth / 2.0f;
    p.Circle(cx, 330, 260, Halo);
    // The phone.
    const float x0 = cx - 180, x1 = cx + 180, y0 = 30, y1 = 610;
    p.RoundedRect(x0 + 6, y0 + 14, x1 + 6, y1 + 14, 48, Shadow, 0.12f);
    p.RoundedRect(x0, y0, x1, y1, 48, Ink);
    p.RoundedRect(x0 + 16, y0 + 16, x1 - 16, y1 - 16, 34, theme::Background);
    p.RoundedRect(x0 + 16, y0 + 16, x1 - 16, y0 + 96, 34, theme::Primary);
    p.Fill(RoundedBox(x0 + 16, y0 + 60, x1 - 16, y0 + 96, 0), theme::Primary, x0 + 16, y0 + 60, x1 - 16, y0 + 96);
    p.RoundedRect(x0 + 44, y0 + 46, x0 + 190, y0 + 66, 10, theme::OnPrimary, 0.9f);
    // Cards of the list.
    const Color previews[] = {theme::Accent, theme::Grass, Color::FromHex(0x4A90C8), Color::FromHex(0xB07CC6)};
    for (int i = 0; i < 4; ++i) {
        float top = y0 + 120 + i * 112;
        Card(p, x0 + 36, top, x1 - 36, top + 92, 18);
        p.RoundedRect(x0 + 50, top + 14, x0 + 114, top + 78, 12, previews[i]);
        TextLines(p, x0 + 132, top + 24, 150, 2, 16);
    }
    // A finger's tap on the second card.
    const float tx = x1 - 70, ty = y0 + 120 + 112 + 46;
    p.Circle(tx, ty, 58, theme::Accent, 0.25f);
    p.Circle(tx, ty, 34, theme::Accent, 0.5f);
    p.Circle(tx, ty, 16, theme::Accent);
    // A hint of scrolling beside the phone.
    p.Line({x1 + 60, 220}, {x1 + 60, 420}, 12, theme::Primary);
    p.Polygon({{x1 + 36, 250}, {x1 + 60, 204}, {x1 + 84, 250}}, theme::Primary);
    p.Polygon({{x1 + 84, 390}, {x1 + 60, 436}, {x1 + 36, 390}}, theme::Primary);
}

void PaintDownload(Painter& p) {
    p.Circle(300, 320, 250, Halo);
    // The add-on's page: a screenshot, a title and the download button.
    Card(p, 90, 40, 500, 590, 36);
    Landscape(p, 116, 66, 474, 286, 22);
    p.RoundedRect(116, 312, 380, 342, 15, Ink, 0.85f);
    TextLines(p, 116, 366, 358, 2, 16);
    p.RoundedRect(116, 450, 474, 550, 28, theme::Primary);
    // The down arrow on the button.
    p.Line({295, 470}, {295, 516}, 14, theme::OnPrimary);
    p.Polygon({{270, 500}, {320, 500}, {295, 530}}, theme::OnPrimary);

    // The file goes to the game: an arrow and a box standing for the game.
    p.Line({520, 510}, {618, 412}, 14, theme::Accent);
    p.Polygon({{640, 390}, {627.3f, 433.9f}, {596.1f, 402.7f}}, theme::Accent);
    const float gx = 700, gy = 300, s = 96;
    p.Polygon({{gx, gy - s * 0.55f}, {gx + s, gy}, {gx, gy + s * 0.55f}, {gx - s, gy}}, Color::FromHex(0x8DBDEB));
    p.Polygon({{gx - s, gy}, {gx, gy + s * 0.55f}, {gx, gy + s * 1.65f}, {gx - s, gy + s * 1.1f}},
              Color::FromHex(0x4A90C8));
    p.Polygon({{gx, gy + s * 0.55f}, {gx + s, gy}, {gx + s, gy + s * 1.1f}, {gx, gy + s * 1.65f}},
              Color::FromHex(0x2F6FA3));
    p.Circle(gx + 70, gy - 100, 12, theme::Accent);
    p.Circle(gx - 90, gy - 80, 8, theme::Primary, 0.6f);
}

void PaintFavourites(Painter& p) {
    const float cx = PictureWidth / 2.0f;
    p.Circle(cx, 320, 265, Halo);
    // Three kept cards, fanned.
    const Color previews[] = {Color::FromHex(0x4A90C8), theme::Grass, theme::Accent};
    for (int i = 0; i < 3; ++i) {
        float top = 180 + i * 130, left = cx - 250 + i * 30;
        Card(p, left, top, left + 420, top + 110, 22);
        p.RoundedRect(left + 16, top + 16, left + 94, top + 94, 14, previews[i]);
        TextLines(p, left + 114, top + 30, 200, 2, 16);
        p.HeartShape(left + 380, top + 56, 40, theme::Accent);
    }
    // The big heart on its badge.
    p.Circle(cx + 204, 112, 92, Shadow, 0.10f);
    p.Circle(cx + 200, 100, 92, theme::Surface);
    p.HeartShape(cx + 200, 102, 104, theme::Accent);
    p.Circle(cx - 280, 90, 12, theme::Accent, 0.8f);
    p.Circle(cx + 310, 300, 9, theme::Primary, 0.6f);
}

engine::SpritePtr PaintNow(Picture picture) {
    Painter painter(PictureWidth, PictureHeight);
    const char* name = "";
    switch (picture) {
        case Picture::Welcome:
            PaintWelcome(painter), name = "welcome";
            break;
        case Picture::Browse:
            PaintBrowse(painter), name = "browse";
            break;
        case Picture::Download:
            PaintDownload(painter), name = "download";
            break;
        case Picture::Favourites:
            PaintFavourites(painter), name = "favourites";
            break;
    }
    std::string key = std::string("onboarding/") + name;
    return engine::Sprite::Create(painter.ToTexture({}), key);
}

// Pictures being painted ahead, one per picture; each is taken by the first Paint of it.
struct PaintedAhead {
    std::mutex Mutex;
    std::array<std::shared_future<engine::SpritePtr>, PictureCount> Pictures;
};

PaintedAhead& Ahead() {
    static PaintedAhead ahead;
    return ahead;
}

}  // namespace

void PaintAhead() {
    PaintedAhead& ahead = Ahead();
    std::lock_guard lock(ahead.Mutex);
    for (int i = 0; i < PictureCount; ++i) {
        auto& slot = ahead.Pictures[static_cast<size_t>(i)];
        if (slot.valid()) continue;
        slot = std::async(std::launch::async, [i] { return PaintNow(static_cast<Picture>(i)); }).share();
    }
}

engine::SpritePtr Paint(Picture picture) {
    std::shared_future<engine::SpritePtr> ahead;
    {
        PaintedAhead& state = Ahead();
        std::lock_guard lock(state.Mutex);
        ahead = std::exchange(state.Pictures[static_cast<size_t>(picture)], {});
    }
    // Waiting for a picture begun ahead costs less than painting it again, and it is ready long
    // before anyone asks in the usual case (painted while the catalog loads).
    return ahead.valid() ? ahead.get() : PaintNow(picture);
}

engine::SpritePtr Pill(int width, int height) {
    Painter painter(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    painter.RoundedRect(0, 0, w, h, std::min(w, h) / 2, Color::White());
    return engine::Sprite::Create(painter.ToTexture({}), "onboarding/pill");
}

}  // namespace app::onboardingart

/*
 * Records drawing calls as a flat vector of commands and settles image sampling at record time.
 * Each recording method appends one command, so vector order is paint order, and nothing is drawn
 * or clipped here. Overlays sit in a separate process-wide list of borrowed pointers, which
 * FrameLayers joins behind the frame's own list.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

DrawList& DrawList::Frame() {
    static DrawList list;
    return list;
}

namespace {
std::vector<const DrawList*>& OverlayLists() {
    static std::vector<const DrawList*> lists;
    return lists;
}
}  // namespace

void DrawList::AddOverlay(const DrawList* list) {
    auto& lists = OverlayLists();
    // Null is dropped here, so FrameLayers never hands out a null entry.
    if (list && std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
}

// Removing a list that was never added does nothing.
void DrawList::RemoveOverlay(const DrawList* list) { std::erase(OverlayLists(), list); }

// The vector is a fresh copy, so later adding or removing leaves it unchanged, but its pointers
// still refer to the live lists.
std::vector<const DrawList*> DrawList::FrameLayers() {
    std::vector<const DrawList*> layers{&Frame()};
    const auto& overlays = OverlayLists();
    layers.insert(layers.end(), overlays.begin(), overlays.end());
    return layers;
}

void DrawList::Fill(const ScreenRect& rect, Color color) {
    DrawCommand c;
    c.Type = DrawCommand::Kind::Fill;
    c.Rect = rect;
    c.Tint = color;
    _commands.push_back(std::move(c));
}

// For example, a uv width and height of 0.125 on a 256 x 256 texture is a 32 x 32 picture; drawn
// into 96 x 64 its scale is min(3, 2) = 2, so Nearest.
Sampling SamplingFor(int width, int height, const ScreenRect& uv, const ScreenRect& rect) {
    constexpr int PixelArtMaxSide = 64;
    constexpr float PixelArtMinScale = 2;
    // The picture is the part of the texture drawn (a sprite may be a region of a larger one).
    const float sourceWidth = uv.Width * static_cast<float>(width),
                sourceHeight = uv.Height * static_cast<float>(height);
    // Keeps the divisions below away from zero; a negative uv size also ends up Smooth.
    if (sourceWidth <= 0 || sourceHeight <= 0) return Sampling::Smooth;
    // The extra half pixel absorbs float rounding when a 64 px region is computed from uv
    // fractions.
    if (std::max(sourceWidth, sourceHeight) > PixelArtMaxSide + 0.5f) return Sampling::Smooth;
    const float scale = std::min(rect.Width / sourceWidth, rect.Height / sourceHeight);
    return scale >= PixelArtMinScale ? Sampling::Nearest : Sampling::Smooth;
}

void DrawList::Image(std::shared_ptr<Texture> texture, const ScreenRect& rect, Color tint, const ScreenRect& uv) {
    DrawCommand c;
    // Must read the texture before it is moved into the command below; a null texture is still
    // recorded, with Smooth.
    if (texture) c.ImageSampling = SamplingFor(texture->Width(), texture->Height(), uv, rect);
    c.Type = DrawCommand::Kind::Image;
    c.Rect = rect;
    c.Tint = tint;
    c.Image = std::move(texture);
    c.Uv = uv;
    _commands.push_back(std::move(c));
}

void DrawList::Text(std::shared_ptr<const TextLayout> layout, float x, float y, Color tint) {
    DrawCommand c;
    c.Type = DrawCommand::Kind::Text;
    // Width and height stay 0, so this Rect is a position and not the text's bounds.
    c.Rect = {x, y, 0, 0};
    c.Tint = tint;
    c.Text = std::move(layout);
    _commands.push_back(std::move(c));
}

void DrawList::PushClip(const ScreenRect& rect) {
    DrawCommand c;
    c.Type = DrawCommand::Kind::PushClip;
    c.Rect = rect;
    _commands.push_back(std::move(c));
}

void DrawList::PopClip() {
    DrawCommand c;
    c.Type = DrawCommand::Kind::PopClip;
    _commands.push_back(std::move(c));
}

}  // namespace engine

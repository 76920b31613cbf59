/*
 * Draws frames into a memory surface with SDL's software renderer and reads single pixels back
 * from it. Surface and renderer are made as a pair, since the one draws into the other.
 * FollowLogicalScreen runs at the start of a frame's drawing and replaces the pair when the scaled
 * size changed; the base class does the drawing.
 */
#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {
// At least 1, so no surface side is empty; 1080 at scale 0.25 gives 270.
int Pixels(float logical, float scale) { return std::max(1, static_cast<int>(std::lround(logical * scale))); }
}  // namespace

HeadlessRenderer::HeadlessRenderer(float pixelScale) : _scale(std::clamp(pixelScale, 0.25f, 4.0f)) { MakeSurface(); }

// The surface is destroyed before the base destructor runs, so the renderer drawing into it must
// go here.
HeadlessRenderer::~HeadlessRenderer() { Detach(); }

void HeadlessRenderer::MakeSurface() {
    // The renderer draws into the surface it was made for: both are made anew.
    Detach();
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, Pixels(LogicalScreenWidth(), _scale),
                                                  Pixels(LogicalScreenHeight(), _scale), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_surface) throw InvalidOperationException(std::string("Headless renderer: no surface: ") + SDL_GetError());
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!renderer) throw InvalidOperationException(std::string("Headless renderer: no renderer: ") + SDL_GetError());
    Attach(std::move(renderer));
}

void HeadlessRenderer::FollowLogicalScreen() {
    if (_surface &&
        (_surface->w != Pixels(LogicalScreenWidth(), _scale) || _surface->h != Pixels(LogicalScreenHeight(), _scale)))
        MakeSurface();
    // Still needed when the surface stays: at scale 0.25, heights 1920 and 1921 both round to 480.
    SdlRenderer::FollowLogicalScreen();
}

int HeadlessRenderer::SurfaceWidth() const { return _surface->w; }
int HeadlessRenderer::SurfaceHeight() const { return _surface->h; }

Color HeadlessRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color::Clear();
    // Rows are `pitch` bytes apart, which may exceed width * 4.
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + static_cast<size_t>(_surface->pitch) * y;
    uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    return Color::FromRgba8((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, argb >> 24);
}

}  // namespace engine

#include "engine/render/HeadlessRenderer.h"

#include <SDL.h>

#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer() {
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(LogicalScreenWidth),
                                                  static_cast<int>(LogicalScreenHeight()), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!_surface) throw InvalidOperationException(std::string("Headless renderer: no surface: ") + SDL_GetError());
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!renderer) throw InvalidOperationException(std::string("Headless renderer: no renderer: ") + SDL_GetError());
    Attach(std::move(renderer));
}

HeadlessRenderer::~HeadlessRenderer() { Detach(); }

Color HeadlessRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color::Clear();
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + static_cast<size_t>(_surface->pitch) * y;
    uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    return Color::FromRgba8((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, argb >> 24);
}

}  // namespace engine

/*
 * Releases each SDL object with its matching SDL call when its owning handle goes, and sets up
 * drivers and image decoders.
 */
#include "engine/base/SdlHandles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>

#include "engine/base/Environment.h"

namespace engine::sdl {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

bool UseDummyDriversWhenUnset() {
    // Both are tried, so that a late call names every variable it left unset.
    const bool video = SetEnvironmentDefault("SDL_VIDEODRIVER", "dummy");
    const bool audio = SetEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
    return video && audio;
}

void EnsureImageLibrary() {
    static std::once_flag once;
    // Callers that arrive during the first call wait until IMG_Init has returned, so none goes on
    // with a half-finished set-up.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace engine::sdl

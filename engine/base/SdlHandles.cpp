#include "engine/base/SdlHandles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <mutex>

namespace engine::sdl {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void TextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void RendererDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void WindowDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

void UseDummyDriversWhenUnset() {
    // setenv with overwrite 0 keeps whatever the user or the test runner chose.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void EnsureImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace engine::sdl

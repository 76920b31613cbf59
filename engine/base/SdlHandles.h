#pragma once
// Owning handles for SDL objects and the one-time set-up of the SDL libraries the render, text
// and audio halves share. Internal to the engine: nothing outside engine/ includes SDL.

#include <memory>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
};
struct WindowDeleter {
    void operator()(SDL_Window* window) const;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" where they are unset, so that a run
// without a display neither probes the desktop nor prints noise. Call before any SDL_Init and
// before a second thread starts: once one runs, an unset variable stays unset and an error is
// logged (SetEnvironmentDefault). Returns whether both are set.
bool UseDummyDriversWhenUnset();

// Initialises SDL_image's PNG and JPEG decoders once per process; thread-safe.
void EnsureImageLibrary();

}  // namespace engine::sdl

#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"

namespace engine {

namespace {
// SDL counts subsystem initialisations; every window holds one for its lifetime.
struct VideoSubsystem {
    VideoSubsystem() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw InvalidOperationException(std::string("Window: no video: ") + SDL_GetError());
    }
};
// Whether the middle of a placement lies on one of the displays as they are now (a display may
// have gone since the placement was stored).
bool OnSomeDisplay(const WindowPlacement& placement) {
    if (placement.Width <= 0 || placement.Height <= 0) return false;
    const SDL_Point middle{placement.X + placement.Width / 2, placement.Y + placement.Height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

}  // namespace

WindowRenderer::WindowRenderer(const WindowOptions& options) {
    VideoSubsystem video;
    try {
        Open(options);
    } catch (...) {
        Detach();
        _window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

void WindowRenderer::Open(const WindowOptions& options) {
    int width = options.Width, height = options.Height;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        height = 960;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) height = std::max(320, usable.h * 85 / 100);
        width = static_cast<int>(height * LogicalScreenWidth / DefaultLogicalScreenHeight);
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Placement && OnSomeDisplay(*options.Placement)) {
        x = options.Placement->X;
        y = options.Placement->Y;
        width = std::max(options.Placement->Width, options.MinimumWidth);
        height = std::max(options.Placement->Height, options.MinimumHeight);
        if (options.Placement->Maximized) windowFlags |= SDL_WINDOW_MAXIMIZED;
    }
    _window.reset(SDL_CreateWindow(options.Title.c_str(), x, y, width, height, windowFlags));
    if (!_window) throw InvalidOperationException(std::string("Window: cannot open: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(_window.get(), std::max(1, options.MinimumWidth), std::max(1, options.MinimumHeight));

    Uint32 flags = options.Kind == RendererKind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (options.VSync) flags |= SDL_RENDERER_PRESENTVSYNC;
    sdl::RendererPtr renderer(SDL_CreateRenderer(_window.get(), -1, flags));
    if (!renderer && options.Kind == RendererKind::Accelerated) {
        Log::Warning(std::string("Window: no accelerated renderer, drawing in software: ") + SDL_GetError());
        flags = SDL_RENDERER_SOFTWARE | (options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer.reset(SDL_CreateRenderer(_window.get(), -1, flags));
    }
    if (!renderer) throw InvalidOperationException(std::string("Window: no renderer: ") + SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0) _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Attach(std::move(renderer));
}

WindowRenderer::~WindowRenderer() {
    Detach();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t WindowRenderer::WindowId() const { return SDL_GetWindowID(_window.get()); }

WindowPlacement WindowRenderer::Placement() const {
    WindowPlacement placement;
    SDL_GetWindowPosition(_window.get(), &placement.X, &placement.Y);
    SDL_GetWindowSize(_window.get(), &placement.Width, &placement.Height);
    placement.Maximized = (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MAXIMIZED) != 0;
    return placement;
}

bool WindowRenderer::IsFullScreen() const {
    return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowRenderer::ToggleFullScreen() {
    if (SDL_SetWindowFullscreen(_window.get(), IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Window: cannot change full screen: ") + SDL_GetError());
}

void WindowRenderer::BringToFront() {
    if (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(_window.get());
    SDL_RaiseWindow(_window.get());
}

void WindowRenderer::FinishFrame() { SDL_RenderPresent(Renderer()); }

}  // namespace engine

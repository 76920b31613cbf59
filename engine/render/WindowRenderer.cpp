#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// SDL counts subsystem initialisations; every window holds one for its lifetime.
struct VideoSubsystem {
    VideoSubsystem() {
        // A catalog one reads is no video: the screen saver and blanking may come as they do for
        // any other window. Asking not to be composited is for full-screen games; here it only
        // makes the desktop flicker as the compositor steps aside. Both read when video starts
        // (the second when a window is made); a value in the environment is the user's and wins.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw InvalidOperationException(std::string("Window: no video: ") + SDL_GetError());
    }
};
// Whether the middle of a placement lies on one of the displays as they are now (a display may
// have gone since the placement was stored).
bool OnSomeDisplay(const WindowPlacement& placement) {
    if (placement.Width <= 0 || placement.Height <= 0) return false;
    // A window at X 100 that is 800 wide is judged by x = 500, so one hanging partly off a screen
    // still counts.
    const SDL_Point middle{placement.X + placement.Width / 2, placement.Y + placement.Height / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&middle, &bounds)) return true;
    }
    return false;
}

void SetIcon(SDL_Window* window, const Texture& icon) {
    const std::vector<uint8_t>* pixels = icon.Pixels();
    if (!pixels || icon.Width() <= 0 || icon.Height() <= 0) return;
    // SDL copies the pixels into the window's property; the surface only lends them.
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels->data()), icon.Width(),
                                                               icon.Height(), 32, icon.Width() * 4,
                                                               SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        Log::Warning(std::string("Window: no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface.get());
}

}  // namespace

WindowRenderer::WindowRenderer(const WindowOptions& options) {
    VideoSubsystem video;
    try {
        Open(options);
    } catch (...) {
        // A constructor that throws never gets its destructor run, so the same teardown is
        // repeated here: renderer, window, then SDL's video count.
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
        width = static_cast<int>(height * DefaultLogicalScreenWidth / DefaultLogicalScreenHeight);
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
    if (options.Icon) SetIcon(_window.get(), *options.Icon);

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
    SDL_SetWindowMinimumSize(_window.get(), std::max(1, options.MinimumWidth), std::max(1, options.MinimumHeight));
    _windowed = {x, y, width, height, options.Placement && options.Placement->Maximized};
    TrackPlacement();
}

WindowRenderer::~WindowRenderer() {
    Detach();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t WindowRenderer::WindowId() const { return SDL_GetWindowID(_window.get()); }

void WindowRenderer::TrackPlacement() {
    const Uint32 flags = SDL_GetWindowFlags(_window.get());
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    _windowed.Maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (_windowed.Maximized) return;
    int width = 0, height = 0;
    SDL_GetWindowSize(_window.get(), &width, &height);
    // A resize from full screen may still be on its way after the window left it.
    if (_fullScreenWidth > 0 && width == _fullScreenWidth && height == _fullScreenHeight) return;
    _windowed.Width = width;
    _windowed.Height = height;
    SDL_GetWindowPosition(_window.get(), &_windowed.X, &_windowed.Y);
    // Known once a window manager has framed the window; 0 without one.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(_window.get(), &top, &left, &bottom, &right) == 0) {
        _frameTop = top;
        _frameLeft = left;
    }
}

WindowPlacement WindowRenderer::Placement() const {
    WindowPlacement placement = _windowed;
    placement.X -= _frameLeft;
    placement.Y -= _frameTop;
    return placement;
}

bool WindowRenderer::IsFullScreen() const {
    return (SDL_GetWindowFlags(_window.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowRenderer::ToggleFullScreen() {
    const bool leaving = IsFullScreen();
    if (leaving) {
        int width = 0, height = 0;
        SDL_GetWindowSize(_window.get(), &width, &height);
        if (width != _windowed.Width || height != _windowed.Height) {
            _fullScreenWidth = width;
            _fullScreenHeight = height;
        }
    } else {
        TrackPlacement();
    }
    if (SDL_SetWindowFullscreen(_window.get(), leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Window: cannot change full screen: ") + SDL_GetError());
}

void WindowRenderer::BringToFront() {
    if (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(_window.get());
    SDL_RaiseWindow(_window.get());
}

void WindowRenderer::FinishFrame() { SDL_RenderPresent(Renderer()); }

}  // namespace engine

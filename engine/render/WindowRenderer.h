#pragma once
// WindowRenderer: draws frames into a resizable desktop window. The logical screen (1080 x
// 1920) is scaled to fit the window, keeping its aspect ratio, with black bars around it; SDL
// maps mouse and touch positions back into the logical screen through the same transform.

#include <optional>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace engine {

enum class RendererKind {
    Accelerated,  // the GPU when there is one; falls back to software
    Software,
};

// Where a window is and how large, in the desktop's coordinates (window pixels).
struct WindowPlacement {
    int X = 0, Y = 0;
    int Width = 0, Height = 0;
    bool Maximized = false;
};

struct WindowOptions {
    std::string Title;  // the window's title bar text
    int Width = 0;      // window pixels; 0: fit about 85% of the display height at the screen's aspect
    int Height = 0;
    // A placement from an earlier run (Width and Height then come from it). Used only when it
    // still lies mostly on a display; otherwise the window opens centred at its default size.
    std::optional<WindowPlacement> Placement;
    int MinimumWidth = 270;  // window pixels: the smallest size the user can make the window
    int MinimumHeight = 480;
    RendererKind Kind = RendererKind::Accelerated;
    bool VSync = true;  // present in step with the display
};

class WindowRenderer final : public SdlRenderer {
public:
    // Initialises SDL's video subsystem when needed. Throws InvalidOperationException when no
    // window or renderer can be made (no display, for instance).
    explicit WindowRenderer(const WindowOptions& options = {});
    ~WindowRenderer() override;

    SDL_Window* Window() const { return _window.get(); }
    uint32_t WindowId() const;
    bool HasVSync() const { return _vsync; }
    // The window's place and size as it is now (its size before maximizing or full screen is
    // not known to SDL: a maximized window reports its maximized size).
    WindowPlacement Placement() const;
    // Full screen on the window's display (at the desktop's resolution) or back to the window.
    void ToggleFullScreen();
    bool IsFullScreen() const;
    // Restores a minimised window and asks the desktop to raise it and give it the focus (the
    // window manager decides; it may only mark the window as wanting attention).
    void BringToFront();

protected:
    void FinishFrame() override;
    bool LosesFrameOnFinish() const override { return true; }

private:
    void Open(const WindowOptions& options);

    sdl::WindowPtr _window;
    bool _vsync = false;
};

}  // namespace engine

#pragma once
// WindowRenderer: draws frames into a resizable desktop window. The logical screen (which the
// host gives the window's aspect, Screen::SizeForWindow) is scaled to fit the window, keeping
// its aspect ratio; SDL maps mouse and touch positions back into the logical screen through the
// same transform.

#include <memory>
#include <optional>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace engine {

enum class RendererKind {
    Accelerated,  // the GPU when there is one; falls back to software
    Software,
};

class Texture;

// Where a window is and how large, in the desktop's coordinates (window pixels). X and Y are
// the top-left corner of the window manager's frame: a reparenting window manager puts the
// frame where a new window asks to be, so a window opened at its frame's old place stays put.
// Width and Height are the size inside the frame.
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
    // The window's icon for the task bar and the window list (_NET_WM_ICON on X11); none when null.
    std::shared_ptr<const Texture> Icon;
};

class WindowRenderer final : public SdlRenderer {
public:
    // Initialises SDL's video subsystem when needed, letting the screen saver and blanking run and
    // leaving the compositor on (SDL blocks the first and bypasses the second by default; the
    // environment's SDL_VIDEO_ALLOW_SCREENSAVER and SDL_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR still
    // win). The minimum size is set once the renderer is made: set before, it reaches no window
    // manager on X11. Throws InvalidOperationException when no
    // window or renderer can be made (no display, for instance).
    explicit WindowRenderer(const WindowOptions& options = {});
    ~WindowRenderer() override;

    SDL_Window* Window() const { return _window.get(); }
    uint32_t WindowId() const;
    bool HasVSync() const { return _vsync; }
    // The window's place and size as the user last left it in a window: the frame's position and
    // the size before maximizing (Maximized tells) or going full screen. A window that is full
    // screen now, or was, reports the placement it had before, never the full-screen one.
    WindowPlacement Placement() const;
    // Takes note of the window's place and size as they are now, unless it is full screen or
    // maximized (it then keeps the ones from before). The host calls it on each move, resize,
    // maximize and restore.
    void TrackPlacement();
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
    WindowPlacement _windowed;                        // the client area's position (not the frame's) and size
    int _frameLeft = 0, _frameTop = 0;                // the frame's borders, as last known in a window
    int _fullScreenWidth = 0, _fullScreenHeight = 0;  // the size while full screen, once it was
};

}  // namespace engine

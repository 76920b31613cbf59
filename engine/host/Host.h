#pragma once
// Host: presents a runtime. It owns the back end (a desktop window or the headless surface),
// turns the window's SDL events into the engine's input, runs the runtime's frames and draws
// what they leave in the draw list.
//
// One frame of the host:
//   1. window only: pump SDL events -> InputQueue / Runtime::QueueFocusChange / quit request
//   2. Runtime::Step  (manual clock: 1 / FramesPerSecond; real clock: the wall time elapsed)
//   3. draw DrawList::FrameLayers()  (headless, on demand: only when a screenshot is taken;
//      window: only when the frame draws something other than the one on screen)
//   4. window only: present, then wait for the rest of the frame's time (vsync or SDL_Delay)
//
// A window runs frames on demand. Between frames the host asks whether there is anything to do
// (input queued, Runtime::HasWorkNow, the last frame changed the picture, the window needs
// repainting); when there is nothing, it sleeps in SDL_WaitEventTimeout until the next event,
// the runtime's next deadline, or a wake from another thread (Runtime::RequestFrame and posts to
// the main-thread queue push a wake event). A still app therefore draws nothing and uses no
// processor time, while an animation (which changes the picture every frame) runs at the
// display's rate. Headless runs keep stepping the manual clock frame by frame, as before.
//
// Input from the window, all positions on the logical screen (SDL maps window pixels through
// the letterbox):
//   left mouse button down / up, motion while held     -> PointerDown / PointerUp / PointerMove
//   finger down / up / motion                          -> the same, one pointer id per finger
//   mouse wheel, touchpad scrolling (precise deltas)    -> Scroll at the mouse position
//   Escape, the system back key (SDLK_AC_BACK)         -> BackKey
//   Backspace, Delete, Left, Right, Home, End, Enter   -> KeyPress (the event system decides
//                                                         between a text field and the page)
//   Up, Down, Page Up, Page Down, Space, Shift+Space   -> KeyScroll
//   text input / composition                           -> TextInput / TextEditing
//   window focus gained / lost                         -> Runtime::QueueFocusChange
//   the window closed, SDL_QUIT, Ctrl+Q                -> the run stops (QuitRequested)
//   F11                                                -> full screen on / off
//   the window's size changed                          -> Screen::SetSize from its aspect
//   moved, resized, maximized, restored                -> WindowRenderer::TrackPlacement
// Mouse hover sends nothing: the app is a phone app, pointers exist only while pressed.

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Color.h"
#include "engine/host/FrameRecord.h"
#include "engine/render/WindowRenderer.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_Cursor;

namespace engine {

class Runtime;
class SdlRenderer;

enum class HostMode { Headless, Window };

// When the headless back end draws: every frame, or only when a screenshot needs the pixels
// (the same picture, since the draw list always holds the last frame; much cheaper).
enum class HeadlessDrawing { OnScreenshot, EveryFrame };

struct HostOptions {
    HostMode Mode = HostMode::Headless;
    double FramesPerSecond = 60;  // the manual clock's step and the window's frame cap
    HeadlessDrawing Drawing = HeadlessDrawing::OnScreenshot;
    // Headless only: output pixels per logical pixel of the off-screen surface (2 draws as a
    // high-density display does). A window takes its scale from its drawable's size.
    float PixelScale = 1;
    WindowOptions Window;             // window mode only
    float WheelPixelsPerNotch = 120;  // logical pixels of Scroll per wheel notch
};

class Host {
public:
    // Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" where they are unset, so that a headless
    // run neither probes the desktop nor prints noise. Call it in main before anything starts a
    // thread (a Runtime starts its workers): later, an unset variable stays unset and an error is
    // logged, since setenv beside a getenv on another thread can crash the process.
    static void PrepareHeadlessEnvironment();

    // Headless mode checks the environment as PrepareHeadlessEnvironment does: a program that
    // prepared it in main finds the variables set; one that did not gets the error in the log.
    // Window mode throws InvalidOperationException when no window can be opened.
    Host(Runtime& runtime, HostOptions options = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HostMode Mode() const { return _options.Mode; }
    const HostOptions& Options() const { return _options; }
    Runtime& GetRuntime() const { return _runtime; }
    SdlRenderer& Renderer() const { return *_renderer; }
    WindowRenderer* Window() const { return _window; }  // null when headless

    // ---- running ---------------------------------------------------------------------------
    void RunFrame();
    void RunFrames(int count);
    // Headless: as many frames as the time holds at FramesPerSecond; window: wall-clock time.
    // Stops early when a quit is requested.
    void RunSeconds(double seconds);
    // Until the window is closed or RequestQuit is called (headless: only the latter).
    void RunUntilQuit();
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

    // ---- frames on demand (window) ---------------------------------------------------------
    // Whether the next frame should run now rather than after a sleep. Headless: always.
    bool NeedsFrame() const;
    // Window: sleeps until an event, a wake or the runtime's next deadline, at most `maxSeconds`
    // (negative: no limit), and handles the event that ended the sleep. Headless: returns at once.
    void WaitForWork(double maxSeconds = -1);
    // Frames run and frames presented (window) or drawn (headless) since the host started.
    uint64_t FramesRun() const { return _framesRun; }
    uint64_t FramesPresented() const { return _framesPresented; }

    // ---- pictures --------------------------------------------------------------------------
    // A PNG of the last frame at the logical screen size (at the output's size when it is
    // denser); false (logged) on failure.
    bool Screenshot(const std::filesystem::path& file);

private:
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    int PointerForFinger(int64_t finger, bool down);
    void Draw();
    void PresentIfChanged();
    void Pace();
    // Gives the logical screen the window's aspect (Screen::SizeForWindow) and maps the
    // window's pixels onto it at once, so that the next input lands where the next frame draws.
    void FitScreenToWindow();
    // Window: the hand over a control the pointer hovers (EventSystem::HoveredObject), the
    // arrow elsewhere.
    void ShowPointerCursor();

    Runtime& _runtime;
    HostOptions _options;
    std::unique_ptr<SdlRenderer> _renderer;
    WindowRenderer* _window = nullptr;  // _renderer, when it is a window
    bool _quit = false;
    bool _mouseDown = false;
    Vector2 _mousePosition;
    std::map<int64_t, int> _fingers;  // SDL finger id -> pointer id
    uint64_t _frameStart = 0;         // SDL performance counter at the start of the frame
    FrameRecord _presented;           // window: what is on screen
    bool _inMotion = false;           // window: the last frame changed the picture
    uint32_t _wakeEvent = 0;          // window: the SDL event type of a wake
    std::shared_ptr<std::atomic<bool>> _wakePending;
    uint64_t _framesRun = 0;
    uint64_t _framesPresented = 0;
    struct CursorFree {
        void operator()(SDL_Cursor* cursor) const;
    };
    std::unique_ptr<SDL_Cursor, CursorFree> _handCursor;
    bool _handShown = false;
};

}  // namespace engine

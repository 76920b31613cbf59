#include "engine/host/Host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <set>

#include "engine/input/InputEvents.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

void Push(InputEvent event) { InputQueue::Instance().Push(std::move(event)); }

std::optional<ScrollKey> ScrollKeyOf(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_UP:
            return ScrollKey::LineUp;
        case SDLK_DOWN:
            return ScrollKey::LineDown;
        case SDLK_PAGEUP:
            return ScrollKey::PageUp;
        case SDLK_PAGEDOWN:
            return ScrollKey::PageDown;
        case SDLK_SPACE:
            // Space alone presses the focused control (KeyFocus); with Shift it pages back.
            if (modifiers & KMOD_SHIFT) return ScrollKey::PageUp;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<EditKey> EditKeyOf(SDL_Keycode key, Uint16 modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (key) {
        case SDLK_a:
            if (modifiers & KMOD_CTRL) return EditKey::SelectAll;
            return std::nullopt;
        case SDLK_BACKSPACE:
            return EditKey::Backspace;
        case SDLK_DELETE:
            return EditKey::Delete;
        case SDLK_LEFT:
            return shift ? EditKey::SelectLeft : EditKey::Left;
        case SDLK_RIGHT:
            return shift ? EditKey::SelectRight : EditKey::Right;
        case SDLK_HOME:
            return EditKey::Home;
        case SDLK_END:
            return EditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return EditKey::Enter;
        default:
            return std::nullopt;
    }
}

}  // namespace

void Host::PrepareHeadlessEnvironment() { sdl::UseDummyDriversWhenUnset(); }

Host::Host(Runtime& runtime, HostOptions options) : _runtime(runtime), _options(std::move(options)) {
    if (_options.FramesPerSecond <= 0) _options.FramesPerSecond = 60;
    if (_options.Mode == HostMode::Headless) {
        PrepareHeadlessEnvironment();
        _renderer = std::make_unique<HeadlessRenderer>(_options.PixelScale);
    } else {
        auto window = std::make_unique<WindowRenderer>(_options.Window);
        _window = window.get();
        _renderer = std::move(window);
        // Wakes come from any thread; one pending wake event is enough to end a sleep.
        _wakeEvent = SDL_RegisterEvents(1);
        _wakePending = std::make_shared<std::atomic<bool>>(false);
        if (_wakeEvent != static_cast<uint32_t>(-1)) {
            _runtime.SetWakeHandler([type = _wakeEvent, pending = _wakePending] {
                if (pending->exchange(true)) return;
                SDL_Event wake{};
                wake.type = type;
                if (SDL_PushEvent(&wake) != 1) pending->store(false);
            });
        }
        FitScreenToWindow();
    }
    _frameStart = SDL_GetPerformanceCounter();
}

Host::~Host() {
    if (!_window) return;
    _runtime.SetWakeHandler(nullptr);
    // Whatever runs after the window (a headless run, a test) meets the phone's screen again.
    Screen::SetSize(DefaultLogicalScreenWidth, DefaultLogicalScreenHeight);
}

void Host::FitScreenToWindow() {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window->Window(), &width, &height);
    const Vector2 size = Screen::SizeForWindow(width, height);
    Screen::SetSize(size.X, size.Y);
    _renderer->FollowLogicalScreen();
}

void Host::RunFrame() {
    _frameStart = SDL_GetPerformanceCounter();
    if (_window) PumpEvents();
    _runtime.Step(1.0 / _options.FramesPerSecond);
    ++_framesRun;
    if (_window) {
        ShowPointerCursor();
        PresentIfChanged();
        Pace();
    } else if (_options.Drawing == HeadlessDrawing::EveryFrame) {
        Draw();
    }
}

void Host::CursorFree::operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }

void Host::ShowPointerCursor() {
    const EventSystem* events = EventSystem::Current();
    const bool hand = events && events->HoveredObject() && !_mouseDown;
    if (hand == _handShown) return;
    if (hand && !_handCursor) _handCursor.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    if (hand && !_handCursor) return;
    _handShown = hand;
    SDL_SetCursor(hand ? _handCursor.get() : SDL_GetDefaultCursor());
}

void Host::RunFrames(int count) {
    for (int i = 0; i < count && !_quit; ++i) RunFrame();
}

void Host::RunSeconds(double seconds) {
    if (!_window) {
        RunFrames(static_cast<int>(std::llround(seconds * _options.FramesPerSecond)));
        return;
    }
    const uint64_t start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency; };
    while (!_quit && elapsed() < seconds) {
        if (NeedsFrame())
            RunFrame();
        else
            WaitForWork(seconds - elapsed());
    }
}

void Host::RunUntilQuit() {
    while (!_quit) {
        if (NeedsFrame())
            RunFrame();
        else
            WaitForWork();
    }
}

bool Host::NeedsFrame() const {
    if (!_window) return true;
    return _inMotion || _runtime.HasWorkNow() || !InputQueue::Instance().IsEmpty() || !_presented.HasFrame();
}

void Host::WaitForWork(double maxSeconds) {
    if (!_window) return;
    double seconds = maxSeconds;
    if (auto deadline = _runtime.NextDeadline()) {
        const double untilDeadline = std::max(0.0, *deadline - _runtime.Now());
        seconds = seconds < 0 ? untilDeadline : std::min(seconds, untilDeadline);
    }
    // Rounded up: waking a millisecond early would find the deadline not yet due and sleep again.
    const int timeout = seconds < 0 ? -1 : static_cast<int>(std::min(std::ceil(seconds * 1000), double(INT_MAX)));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout)) HandleEvent(event);
    // Whatever comes next starts from a still picture: the sleep is no animation time.
    _runtime.LimitNextDelta(1.0 / _options.FramesPerSecond);
}

bool Host::Screenshot(const std::filesystem::path& file) {
    if (!_window && _options.Drawing == HeadlessDrawing::OnScreenshot) Draw();
    return _renderer->SaveScreenshot(file);
}

void Host::Draw() {
    auto layers = DrawList::FrameLayers();
    _renderer->RenderLayers(layers);
    ++_framesPresented;
}

// A frame that draws what is already on screen is not drawn again. One that changes it is
// presented, and counts as motion: the next frame runs without a sleep, so that whatever moved
// (a glide, a spinner, a fade driven by an update) keeps moving until it stops.
void Host::PresentIfChanged() {
    auto layers = DrawList::FrameLayers();
    _inMotion = _presented.Differs(layers);
    if (!_inMotion) return;
    _renderer->RenderLayers(layers);
    ++_framesPresented;
    _presented.Record(layers);
}

void Host::Pace() {
    // With vsync the present already waited for the display; the delay caps faster displays
    // (and a minimised window, which presents at once) to the frame rate.
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double elapsedMs = static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) * 1000.0 / frequency;
    double frameMs = 1000.0 / _options.FramesPerSecond;
    if (elapsedMs + 1.0 < frameMs) SDL_Delay(static_cast<Uint32>(frameMs - elapsedMs));
}

void Host::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

int Host::PointerForFinger(int64_t finger, bool down) {
    if (auto it = _fingers.find(finger); it != _fingers.end()) return it->second;
    if (!down) return -1;
    // The lowest id no other pointer holds; the mouse keeps 0 while its button is down.
    std::set<int> used;
    for (const auto& [id, pointer] : _fingers) used.insert(pointer);
    if (_mouseDown) used.insert(0);
    int pointer = 0;
    while (used.count(pointer)) ++pointer;
    _fingers[finger] = pointer;
    return pointer;
}

void Host::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != _window->WindowId()) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    _runtime.QueueFocusChange(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    _runtime.QueueFocusChange(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    _quit = true;
                    break;
                // The pointer left the window: nothing is hovered any more.
                case SDL_WINDOWEVENT_LEAVE:
                    if (!_mouseDown) Push(PointerHover{{-1, -1}});
                    break;
                // The window's pixels are gone or no longer fit: the next frame is drawn whole.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    FitScreenToWindow();
                    _presented.Forget();
                    _window->TrackPlacement();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    _window->TrackPlacement();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    _window->TrackPlacement();
                    _presented.Forget();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    _presented.Forget();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            _presented.Forget();
            break;

        // Mouse events that SDL made up from touches are skipped: the finger events carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _mousePosition = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            _mouseDown = true;
            Push(PointerDown{_mousePosition, 0});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            _mousePosition = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            if (_mouseDown)
                Push(PointerMove{_mousePosition, 0});
            else
                Push(PointerHover{_mousePosition});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mousePosition = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
            _mouseDown = false;
            Push(PointerUp{_mousePosition, 0});
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Turned away from the user, the wheel shows what lies above: the content moves down.
            // Precise deltas carry a touchpad's fractions of a notch.
            Vector2 delta{-event.wheel.preciseX * sign * _options.WheelPixelsPerNotch,
                          -event.wheel.preciseY * sign * _options.WheelPixelsPerNotch};
            Push(Scroll{_mousePosition, delta});
            break;
        }

        // Finger positions are fractions of the logical screen once SDL's renderer has mapped
        // them through the letterbox.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vector2 position{event.tfinger.x * LogicalScreenWidth(), event.tfinger.y * LogicalScreenHeight()};
            int pointer = PointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (pointer < 0) break;
            if (event.type == SDL_FINGERDOWN)
                Push(PointerDown{position, pointer});
            else if (event.type == SDL_FINGERMOTION)
                Push(PointerMove{position, pointer});
            else {
                Push(PointerUp{position, pointer});
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }

        case SDL_KEYDOWN:
            HandleKey(event.key);
            break;
        case SDL_TEXTINPUT:
            Push(TextInput{event.text.text});
            break;
        case SDL_TEXTEDITING:
            Push(TextEditing{event.edit.text, event.edit.start});
            break;
        default:
            if (_wakeEvent && event.type == _wakeEvent) _wakePending->store(false);
            break;
    }
}

void Host::HandleKey(const SDL_KeyboardEvent& event) {
    const SDL_Keycode key = event.keysym.sym;
    const Uint16 modifiers = event.keysym.mod;
    if ((modifiers & KMOD_CTRL) && key == SDLK_q) {
        _quit = true;
        return;
    }
    if (key == SDLK_F11) {
        if (!event.repeat) _window->ToggleFullScreen();
        return;
    }
    // Shortcuts with Ctrl or Alt belong to no key of the app (Ctrl+Q and a text field's Ctrl+A
    // excepted).
    if (modifiers & (KMOD_CTRL | KMOD_ALT)) {
        if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT) && key == SDLK_a) Push(KeyPress{EditKey::SelectAll});
        return;
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (!event.repeat) Push(BackKey{});
    } else if (key == SDLK_TAB) {
        Push(KeyFocus{(modifiers & KMOD_SHIFT) ? FocusKey::Previous : FocusKey::Next});
    } else if (key == SDLK_SPACE && !(modifiers & KMOD_SHIFT)) {
        Push(KeyFocus{FocusKey::Press});
    } else if (auto scroll = ScrollKeyOf(key, modifiers)) {
        Push(KeyScroll{*scroll});
    } else if (auto edit = EditKeyOf(key, modifiers)) {
        Push(KeyPress{*edit});
    }
}

}  // namespace engine

#include "engine/host/Host.h"

#include <SDL.h>

#include <cmath>
#include <optional>
#include <set>

#include "engine/input/InputEvents.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

void Push(InputEvent event) { InputQueue::Instance().Push(std::move(event)); }

std::optional<EditKey> EditKeyOf(SDL_Keycode key, Uint16 modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (key) {
        case SDLK_a:
            if (modifiers & KMOD_CTRL) return EditKey::SelectAll;
            return std::nullopt;
        case SDLK_BACKSPACE: return EditKey::Backspace;
        case SDLK_DELETE: return EditKey::Delete;
        case SDLK_LEFT: return shift ? EditKey::SelectLeft : EditKey::Left;
        case SDLK_RIGHT: return shift ? EditKey::SelectRight : EditKey::Right;
        case SDLK_HOME: return EditKey::Home;
        case SDLK_END: return EditKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return EditKey::Enter;
        default: return std::nullopt;
    }
}

}  // namespace

Host::Host(Runtime& runtime, HostOptions options) : _runtime(runtime), _options(std::move(options)) {
    if (_options.FramesPerSecond <= 0) _options.FramesPerSecond = 60;
    if (_options.Mode == HostMode::Headless) {
        sdl::UseDummyDriversWhenUnset();
        _renderer = std::make_unique<HeadlessRenderer>();
    } else {
        auto window = std::make_unique<WindowRenderer>(_options.Window);
        _window = window.get();
        _renderer = std::move(window);
    }
    _frameStart = SDL_GetPerformanceCounter();
}

Host::~Host() = default;

void Host::RunFrame() {
    _frameStart = SDL_GetPerformanceCounter();
    if (_window) PumpEvents();
    _runtime.Step(1.0 / _options.FramesPerSecond);
    if (_window || _options.Drawing == HeadlessDrawing::EveryFrame) Draw();
    if (_window) Pace();
}

void Host::RunFrames(int count) {
    for (int i = 0; i < count && !_quit; ++i) RunFrame();
}

void Host::RunSeconds(double seconds) {
    if (!_window) {
        RunFrames(static_cast<int>(std::llround(seconds * _options.FramesPerSecond)));
        return;
    }
    uint64_t start = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!_quit && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds) RunFrame();
}

void Host::RunUntilQuit() {
    while (!_quit) RunFrame();
}

bool Host::Screenshot(const std::filesystem::path& file) {
    if (!_window && _options.Drawing == HeadlessDrawing::OnScreenshot) Draw();
    return _renderer->SaveScreenshot(file);
}

void Host::Draw() {
    auto layers = DrawList::FrameLayers();
    _renderer->RenderLayers(layers);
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
        case SDL_QUIT: _quit = true; break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != _window->WindowId()) break;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _runtime.QueueFocusChange(true);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _runtime.QueueFocusChange(false);
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE) _quit = true;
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
            if (_mouseDown) Push(PointerMove{_mousePosition, 0});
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
            Vector2 delta{event.wheel.preciseX * sign * _options.WheelPixelsPerNotch,
                          event.wheel.preciseY * sign * _options.WheelPixelsPerNotch};
            Push(Scroll{_mousePosition, delta});
            break;
        }

        // Finger positions are fractions of the logical screen once SDL's renderer has mapped
        // them through the letterbox.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vector2 position{event.tfinger.x * LogicalScreenWidth, event.tfinger.y * LogicalScreenHeight};
            int pointer = PointerForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (pointer < 0) break;
            if (event.type == SDL_FINGERDOWN) Push(PointerDown{position, pointer});
            else if (event.type == SDL_FINGERMOTION) Push(PointerMove{position, pointer});
            else {
                Push(PointerUp{position, pointer});
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }

        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
                if (!event.key.repeat) Push(BackKey{});
            } else if (auto edit = EditKeyOf(key, event.key.keysym.mod)) {
                Push(KeyPress{*edit});
            }
            break;
        }
        case SDL_TEXTINPUT: Push(TextInput{event.text.text}); break;
        case SDL_TEXTEDITING: Push(TextEditing{event.edit.text, event.edit.start}); break;
        default: break;
    }
}

}  // namespace engine

/*
 * Routes each call to SDL's clipboard or to a mutex-guarded string in the process, choosing anew
 * every time by whether SDL's video subsystem is up.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>
#include <fmt/format.h>

#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct InProcessClipboard {
    std::mutex Mutex;
    std::string Text;
};

InProcessClipboard& Local() {
    static InProcessClipboard clipboard;
    return clipboard;
}

}  // namespace

bool Clipboard::UsesDesktop() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool Clipboard::SetText(const std::string& text) {
    if (UsesDesktop()) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        Log::Warning(fmt::format("The clipboard refused the text: {}", SDL_GetError()));
        return false;
    }
    auto& local = Local();
    std::lock_guard lock(local.Mutex);
    local.Text = text;
    return true;
}

std::string Clipboard::GetText() {
    if (UsesDesktop()) {
        char* text = SDL_GetClipboardText();  // never null; empty on failure
        // Copied before SDL_free releases SDL's buffer; a std::string must not be built from a
        // null pointer.
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    auto& local = Local();
    std::lock_guard lock(local.Mutex);
    // The returned copy is made before the lock is released.
    return local.Text;
}

}  // namespace engine

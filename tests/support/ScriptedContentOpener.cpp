/*
 * Replays scripted results from a queue and records what was asked, all under one mutex. Open and
 * Begin draw on the same queue, so their calls use up the script together in the order they come.
 * A hand-off carries its result from the start, and holding it only delays when Poll shows it.
 */
#include "test/support/ScriptedContentOpener.h"

#include <optional>
#include <utility>

namespace test {

engine::ContentOpenResult ScriptedContentOpener::Open(const std::filesystem::path& path) {
    std::lock_guard lock(_mutex);
    _paths.push_back(path);
    if (_script.empty()) return {};
    engine::ContentOpenResult next = std::move(_script.front());
    _script.pop_front();
    return next;
}

void ScriptedContentOpener::Script(engine::ContentOpenStatus status, std::string message) {
    std::lock_guard lock(_mutex);
    _script.push_back({status, std::move(message)});
}

// Shares its flag with the opener that began it, so one release ends every hand-off holding that
// flag. A null flag means that nothing was held at the time, and Poll answers at once.
class ScriptedContentOpener::HeldHandOff final : public engine::IContentHandOff {
public:
    HeldHandOff(engine::ContentOpenResult result, std::shared_ptr<bool> held)
        : _result(std::move(result)), _held(std::move(held)) {}
    std::optional<engine::ContentOpenResult> Poll() override {
        if (_held && *_held) return std::nullopt;
        return _result;
    }

private:
    engine::ContentOpenResult _result;
    std::shared_ptr<bool> _held;
};

engine::ContentHandler ScriptedContentOpener::FindHandler(const std::filesystem::path&, std::string_view language) {
    std::lock_guard lock(_mutex);
    _languages.emplace_back(language);
    return _handler;
}

std::unique_ptr<engine::IContentHandOff> ScriptedContentOpener::Begin(const std::filesystem::path& path) {
    // Open takes the mutex itself and std::mutex is not recursive, so the lock here comes only
    // after it returns.
    engine::ContentOpenResult result = Open(path);
    std::lock_guard lock(_mutex);
    return std::make_unique<HeldHandOff>(std::move(result), _held);
}

void ScriptedContentOpener::SetHandler(engine::ContentHandler handler) {
    std::lock_guard lock(_mutex);
    _handler = std::move(handler);
}

void ScriptedContentOpener::HoldHandOffs() {
    std::lock_guard lock(_mutex);
    _held = std::make_shared<bool>(true);
}

void ScriptedContentOpener::ReleaseHandOffs() {
    std::lock_guard lock(_mutex);
    // Hand-offs already begun see the change through their shared flag; dropping the pointer lets
    // later ones finish at once.
    if (_held) *_held = false;
    _held.reset();
}

std::vector<std::string> ScriptedContentOpener::HandlerLanguages() const {
    std::lock_guard lock(_mutex);
    return _languages;
}

std::vector<std::filesystem::path> ScriptedContentOpener::Paths() const {
    std::lock_guard lock(_mutex);
    return _paths;
}

}  // namespace test

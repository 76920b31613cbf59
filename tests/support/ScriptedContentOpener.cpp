#include "test/support/ScriptedContentOpener.h"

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

std::vector<std::filesystem::path> ScriptedContentOpener::Paths() const {
    std::lock_guard lock(_mutex);
    return _paths;
}

}  // namespace test

/*
 * Records each URL and returns the configured answer, with the list and the answer guarded by one
 * mutex; a URL is recorded even when the answer is false.
 */
#include "test/support/RecordingUrlOpener.h"

namespace test {

bool RecordingUrlOpener::Open(const std::string& url) {
    std::lock_guard lock(_mutex);
    _urls.push_back(url);
    return _result;
}

std::vector<std::string> RecordingUrlOpener::Urls() const {
    std::lock_guard lock(_mutex);
    return _urls;
}

bool RecordingUrlOpener::Result() const {
    std::lock_guard lock(_mutex);
    return _result;
}

void RecordingUrlOpener::SetResult(bool opened) {
    std::lock_guard lock(_mutex);
    _result = opened;
}

}  // namespace test

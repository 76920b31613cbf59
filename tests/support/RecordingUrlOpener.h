#pragma once
// The URL opener's double: RecordingUrlOpener keeps every URL it is asked to open, in order, and
// answers with Result(); ScopedUrlOpener installs one for its lifetime (restoring the previous
// opener after). UrlOpener::Open still refuses what it does not allow before the double sees it.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/ServiceSlot.h"
#include "engine/platform/UrlOpener.h"

namespace test {

class RecordingUrlOpener final : public engine::IUrlOpener {
public:
    bool Open(const std::string& url) override;

    std::vector<std::string> Urls() const;
    bool Result() const;  // default true
    void SetResult(bool opened);

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _urls;
    bool _result = true;
};

class ScopedUrlOpener : public engine::ScopedService<engine::IUrlOpener, RecordingUrlOpener> {
public:
    ScopedUrlOpener() : ScopedService(engine::UrlOpener::Slot(), std::make_shared<RecordingUrlOpener>()) {}
};

}  // namespace test

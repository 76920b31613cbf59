#pragma once
// The content opener's double: ScriptedContentOpener answers each call with the next scripted
// result (Opened once the script is used up) and records every path asked for, in order, without
// looking at the file system; ScopedContentOpener installs one for its lifetime (restoring the
// previous opener after).

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/ServiceSlot.h"
#include "engine/platform/ContentOpener.h"

namespace test {

class ScriptedContentOpener final : public engine::IContentOpener {
public:
    engine::ContentOpenResult Open(const std::filesystem::path& path) override;

    // Appends one result for one later call.
    void Script(engine::ContentOpenStatus status, std::string message = {});
    std::vector<std::filesystem::path> Paths() const;

private:
    mutable std::mutex _mutex;
    std::deque<engine::ContentOpenResult> _script;
    std::vector<std::filesystem::path> _paths;
};

class ScopedContentOpener : public engine::ScopedService<engine::IContentOpener, ScriptedContentOpener> {
public:
    ScopedContentOpener() : ScopedService(engine::ContentOpener::Slot(), std::make_shared<ScriptedContentOpener>()) {}
};

}  // namespace test

#pragma once
// The content opener's double: ScriptedContentOpener answers each call with the next scripted
// result (Opened once the script is used up) and records every path asked for, in order, without
// looking at the file system. FindHandler answers the handler set last (Unknown until then);
// Begin hands off as Open does, ended at once unless HoldHandOffs keeps it running until
// ReleaseHandOffs; ScopedContentOpener installs one for its lifetime (restoring the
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

    engine::ContentHandler FindHandler(const std::filesystem::path& path, std::string_view language) override;
    std::unique_ptr<engine::IContentHandOff> Begin(const std::filesystem::path& path) override;

    // Appends one result for one later call.
    void Script(engine::ContentOpenStatus status, std::string message = {});
    // What FindHandler answers from now on.
    void SetHandler(engine::ContentHandler handler);
    // Hand-offs begun from now on keep running (Poll answers nothing) until ReleaseHandOffs.
    void HoldHandOffs();
    void ReleaseHandOffs();
    std::vector<std::filesystem::path> Paths() const;
    std::vector<std::string> HandlerLanguages() const;

private:
    class HeldHandOff;
    mutable std::mutex _mutex;
    engine::ContentHandler _handler;
    std::vector<std::string> _languages;
    std::shared_ptr<bool> _held;
    std::deque<engine::ContentOpenResult> _script;
    std::vector<std::filesystem::path> _paths;
};

class ScopedContentOpener : public engine::ScopedService<engine::IContentOpener, ScriptedContentOpener> {
public:
    ScopedContentOpener() : ScopedService(engine::ContentOpener::Slot(), std::make_shared<ScriptedContentOpener>()) {}
};

}  // namespace test

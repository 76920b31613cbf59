#include "engine/platform/ContentOpener.h"

#include <fmt/format.h>

#include <cerrno>
#include <system_error>

#include "engine/platform/DesktopOpener.h"
#include "engine/platform/RequestText.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

class NoContentOpener final : public IContentOpener {
public:
    ContentOpenResult Open(const fs::path&) override {
        return {ContentOpenStatus::NotSupported, "No content opener is installed on this platform."};
    }
};

ContentOpenResult FromExit(const DesktopOpener::Exit& exit, const fs::path& path) {
    if (exit.Signalled)
        return {ContentOpenStatus::Failed, fmt::format("{} was killed by signal {} while opening {}",
                                                       DesktopOpener::Program, exit.Code, path.string())};
    switch (exit.Code) {
        case DesktopOpener::ExitSuccess:
            return {};
        case DesktopOpener::ExitFileMissing:
            return {ContentOpenStatus::FileMissing,
                    fmt::format("{} found no file at {}", DesktopOpener::Program, path.string())};
        case DesktopOpener::ExitToolMissing:
        case DesktopOpener::ExitActionFailed:
            return {ContentOpenStatus::NoApplication, fmt::format("No application opened {} ({} exited with {})",
                                                                  path.string(), DesktopOpener::Program, exit.Code)};
        default:
            return {ContentOpenStatus::Failed, fmt::format("{} exited with {} while opening {}", DesktopOpener::Program,
                                                           exit.Code, path.string())};
    }
}

}  // namespace

std::string_view ToString(ContentOpenStatus status) {
    switch (status) {
        case ContentOpenStatus::Opened:
            return "Opened";
        case ContentOpenStatus::FileMissing:
            return "FileMissing";
        case ContentOpenStatus::NoApplication:
            return "NoApplication";
        case ContentOpenStatus::NotSupported:
            return "NotSupported";
        case ContentOpenStatus::Failed:
            return "Failed";
    }
    return "?";
}

ServiceSlot<IContentOpener>& ContentOpener::Slot() {
    static ServiceSlot<IContentOpener> slot(
        []() -> std::shared_ptr<IContentOpener> { return std::make_shared<NoContentOpener>(); });
    return slot;
}

ContentOpenResult DesktopContentOpener::Open(const fs::path& path) {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(path, error))
        return {ContentOpenStatus::FileMissing, fmt::format("No file at \"{}\"", path.string())};
    // The opener would read a relative path beginning with '-' as an option, and one holding a
    // colon as a URL.
    const fs::path absolute = fs::absolute(path, error);
    const DesktopOpener::Started child = DesktopOpener::Start(error ? path.string() : absolute.string());
    if (!child) {
        if (child.Error == ENOENT)
            return {ContentOpenStatus::NotSupported, fmt::format("{} is not installed", DesktopOpener::Program)};
        return {ContentOpenStatus::Failed,
                fmt::format("{} could not be started: {}", DesktopOpener::Program, SystemErrorText(child.Error))};
    }
    const auto exit = DesktopOpener::Wait(child.Pid, _exitWait);
    return exit ? FromExit(*exit, path) : ContentOpenResult{};
}

}  // namespace engine

/*
 * Hands a file to another application by a blocking route or by a coroutine. Both first check that
 * the file exists and both translate the opener's result with the same function, which reports
 * unexpected failures. The coroutine looks up a handler on a worker, starts the hand-off only if
 * there may be one, then polls it with pauses until a result is there.
 */
#include "loaders/AddonOpener.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"
#include "loaders/AndroidContentOpenerWrapper.h"

namespace app {
namespace {

// The expected outcomes return from inside the switch. Failed leaves it and reaches the report
// below, so that an exception is recorded only for Unknown.
OpenAddonResult ResultOfHandOff(const engine::ContentOpenResult& result, const std::string& pathToAddon) {
    switch (result.Status) {
        case engine::ContentOpenStatus::Opened:
            return OpenAddonResult::Success;
        // Removed between the check and the hand-off.
        case engine::ContentOpenStatus::FileMissing:
            return OpenAddonResult::Deleted;
        case engine::ContentOpenStatus::NoApplication:
            return OpenAddonResult::NotInstalled;
        case engine::ContentOpenStatus::NotSupported:
            return OpenAddonResult::NotSuported;
        case engine::ContentOpenStatus::Failed:
            break;
    }
    engine::Analytics::ReportException(std::make_exception_ptr(
        engine::IOException("Handing '" + pathToAddon + "' to its application failed: " + result.Message)));
    return OpenAddonResult::Unknown;
}

// The error_code overload does not throw for a file system error but returns false, so a path that
// cannot be examined counts as deleted.
bool AddonFileExists(const std::string& pathToAddon) {
    std::error_code error;
    return std::filesystem::exists(pathToAddon, error);
}

// How often a running hand-off is asked whether its opener has ended.
constexpr int HandOffPollMilliseconds = 100;

}  // namespace

OpenAddonResult AddonOpener::OpenAddon(const std::string& pathToAddon) {
    if (!AddonFileExists(pathToAddon)) return OpenAddonResult::Deleted;
    return ResultOfHandOff(AndroidContentOpenerWrapper::OpenContent(pathToAddon), pathToAddon);
}

engine::Task<AddonHandOff> AddonOpener::OpenAddonAsync(std::string pathToAddon, std::string language,
                                                       engine::CancellationToken token) {
    if (!AddonFileExists(pathToAddon)) co_return AddonHandOff{OpenAddonResult::Deleted, {}};
    // Path and name of the language are captured by value, so the worker does not depend on the
    // coroutine's own variables.
    engine::Task<engine::ContentHandler> lookup = engine::RunOnWorker(
        [pathToAddon, language] { return AndroidContentOpenerWrapper::FindHandler(pathToAddon, language); }, token);
    // Only the status None stops the hand-off; with any other one the opener is started and its
    // own result decides.
    const engine::ContentHandler handler = co_await lookup;
    // Nothing would take the file: starting the opener would only let it guess (a text editor,
    // an archive manager).
    if (handler.Status == engine::ContentHandlerStatus::None) co_return AddonHandOff{OpenAddonResult::NotInstalled, {}};
    // Held in the coroutine's frame, so it lives through every wait below and is released on each
    // way out.
    std::unique_ptr<engine::IContentHandOff> handOff = AndroidContentOpenerWrapper::BeginContent(pathToAddon);
    // Polled once before any wait, so a hand-off that has already ended costs no delay. Later ends
    // are seen at the next poll: one after 250 ms is noticed at about 300 ms.
    std::optional<engine::ContentOpenResult> result = handOff->Poll();
    while (!result) {
        co_await engine::Delay(HandOffPollMilliseconds, token);
        result = handOff->Poll();
    }
    // The application is named only for Success. The name the opener gives goes first, and the one
    // from the earlier lookup fills in when that is empty.
    AddonHandOff outcome{ResultOfHandOff(*result, pathToAddon), {}};
    if (outcome.Result == OpenAddonResult::Success)
        outcome.Application = !result->Application.empty() ? result->Application : handler.Name;
    co_return outcome;
}

}  // namespace app

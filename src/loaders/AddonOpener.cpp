/*
 * Checks that the file is there, hands it to the content opener and translates the opener's status
 * into the app's own result. Expected outcomes return straight from the switch; what falls out of
 * it is reported and becomes Unknown.
 */
#include "loaders/AddonOpener.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"
#include "loaders/AndroidContentOpenerWrapper.h"

namespace app {

OpenAddonResult AddonOpener::OpenAddon(const std::string& pathToAddon) {
    std::error_code error;
    // This overload returns false instead of throwing when the path cannot be examined, so that
    // case counts as Deleted too.
    if (!std::filesystem::exists(pathToAddon, error)) return OpenAddonResult::Deleted;
    const engine::ContentOpenResult result = AndroidContentOpenerWrapper::OpenContent(pathToAddon);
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
    // The exception is built without being thrown: analytics receives it while the caller still
    // gets an ordinary result.
    engine::Analytics::ReportException(std::make_exception_ptr(
        engine::IOException("Handing '" + pathToAddon + "' to its application failed: " + result.Message)));
    return OpenAddonResult::Unknown;
}

}  // namespace app

#include "ui/pages/SaveFailureMessage.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/Analytics.h"
#include "store/SqliteException.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {
namespace {

// The download page's texts say the same for a full device and for an unknown failure.
constexpr const char* MessagesTable = "OpenModPage";

engine::Task<> ShowSaveFailureText(engine::LocalizedString message) {
    engine::Task<std::string> lookup = message.GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
}

}  // namespace

void SaveFailureMessage::Show(const std::exception_ptr& failure) {
    bool diskIsFull = false;
    try {
        std::rethrow_exception(failure);
    } catch (const SqliteException& e) {
        diskIsFull = e.IsDiskFull();
        engine::Log::Exception(e);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Error("The saved data could not be changed");
    }
    // A full disk is the user's to fix, not a fault of the app.
    if (!diskIsFull) engine::Analytics::ReportException(failure);
    engine::FireAndForget(
        ShowSaveFailureText(engine::LocalizedString(MessagesTable, diskIsFull ? "DiskIsFull" : "UnknownError")));
}

}  // namespace app

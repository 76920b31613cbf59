#include "ui/pages/NothingOpenedNotice.h"

#include <string>

#include "base/EventExecutorInUpdate.h"
#include "engine/async/Task.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/UrlOpener.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {

namespace {

engine::Task<> TellNothingOpened() {
    engine::Task<std::string> lookup =
        engine::LocalizedString("Common", NothingOpenedNotice::MessageKey).GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
}

}  // namespace

// The opener may be asked from any thread; the toast is shown from the main thread's queue.
void NothingOpenedNotice::Awake() {
    _notOpened = engine::UrlOpener::OnNotOpened().Listen([](const std::string&) {
        EventExecutorInUpdate::ExecuteInUpdate([] { engine::FireAndForget(TellNothingOpened()); });
    });
}

void NothingOpenedNotice::OnDestroy() { _notOpened.Reset(); }

}  // namespace app

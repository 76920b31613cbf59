/*
 * Listens from Awake to OnDestroy for the URL opener's report that a link was not opened, and
 * answers with a localized toast. A report raised off the main thread is posted there first, and
 * the toast's text is looked up asynchronously before it is shown.
 */
#include "ui/pages/NothingOpenedNotice.h"

#include <string>

#include "engine/async/Task.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {

namespace {

engine::Task<> TellNothingOpened() {
    engine::Task<std::string> lookup =
        engine::LocalizedString("Common", NothingOpenedNotice::MessageKey).GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
}

}  // namespace

// The opener may be asked from any thread; the toast is shown on the main thread.
void NothingOpenedNotice::Awake() {
    _notOpened = engine::UrlOpener::OnNotOpened().Listen([](const std::string&) {
        // Without a current runtime there is no main thread to post to, so the report is dropped.
        if (!engine::Runtime::HasCurrent()) return;
        engine::Runtime& runtime = engine::Runtime::Current();
        if (runtime.IsMainThread())
            engine::FireAndForget(TellNothingOpened());
        else
            runtime.Post([] { engine::FireAndForget(TellNothingOpened()); });
    });
}

void NothingOpenedNotice::OnDestroy() { _notOpened.Reset(); }

}  // namespace app

#pragma once
// The widgets of the start-loading page. Everything is set when the template is built.

#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/widgets/LoadingBar.h"
#include "ui/widgets/LoadingPercentsText.h"

namespace app {

class StartLoadingPageElementsContainer : public SimplePageElementsContainer {
public:
    // The status line: a binding that shows one of the three localized strings below.
    engine::LocalizedTextBinding* StatusText() const { return _statusText.Get(); }
    const engine::LocalizedString& LoadingTextLocalization() const { return _loadingText; }
    const engine::LocalizedString& LoadedTextLocalization() const { return _loadedText; }
    const engine::LocalizedString& FailedTextLocalization() const { return _failedText; }
    // Shown after a failure.
    engine::Button* RestartButton() const { return _restartButton.Get(); }
    // Percentage and bar while loading; either may be absent.
    LoadingPercentsText* PercentsText() const { return _percentsText.Get(); }
    app::LoadingBar* LoadingBar() const { return _loadingBar.Get(); }
    // Shown after success; leads on to the main menu.
    engine::Button* LoadedButton() const { return _loadedButton.Get(); }

    struct Widgets {
        engine::LocalizedTextBinding* StatusText = nullptr;
        engine::LocalizedString LoadingText, LoadedText, FailedText;
        engine::Button* RestartButton = nullptr;
        LoadingPercentsText* PercentsText = nullptr;
        app::LoadingBar* LoadingBar = nullptr;
        engine::Button* LoadedButton = nullptr;
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _statusText = widgets.StatusText;
        _loadingText = widgets.LoadingText;
        _loadedText = widgets.LoadedText;
        _failedText = widgets.FailedText;
        _restartButton = widgets.RestartButton;
        _percentsText = widgets.PercentsText;
        _loadingBar = widgets.LoadingBar;
        _loadedButton = widgets.LoadedButton;
    }

private:
    engine::Ref<engine::LocalizedTextBinding> _statusText;
    engine::LocalizedString _loadingText, _loadedText, _failedText;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<LoadingPercentsText> _percentsText;
    engine::Ref<app::LoadingBar> _loadingBar;
    engine::Ref<engine::Button> _loadedButton;
};

}  // namespace app

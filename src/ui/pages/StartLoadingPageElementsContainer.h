#pragma once
// The widgets of the start-loading page. Everything is set when the template is built.

#include "engine/core/GameObject.h"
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
    // The status line: a binding that shows one of the four localized strings below.
    engine::LocalizedTextBinding* StatusText() const { return _statusText.Get(); }
    const engine::LocalizedString& LoadingTextLocalization() const { return _loadingText; }
    const engine::LocalizedString& LoadedTextLocalization() const { return _loadedText; }
    const engine::LocalizedString& FailedTextLocalization() const { return _failedText; }
    // The catalog is ready, its search is not.
    const engine::LocalizedString& LoadedWithoutSearchTextLocalization() const { return _loadedWithoutSearchText; }
    // Shown after a failure.
    engine::Button* RestartButton() const { return _restartButton.Get(); }
    // Percentage and bar while loading; either may be absent.
    LoadingPercentsText* PercentsText() const { return _percentsText.Get(); }
    app::LoadingBar* LoadingBar() const { return _loadingBar.Get(); }
    // Shown after success; leads on to the main menu.
    engine::Button* LoadedButton() const { return _loadedButton.Get(); }
    // Moves while the page loads (the wait has no progress of its own); may be absent.
    engine::GameObject* LoadingIndicator() const { return _loadingIndicator.Get(); }
    // The failed look: a mark that reads as a failure and the advice for its cause, bound to
    // one of the texts of table "StartLoading" named by AdviceKey; either may be absent.
    engine::GameObject* FailureMark() const { return _failureMark.Get(); }
    engine::LocalizedTextBinding* AdviceText() const { return _adviceText.Get(); }
    // The loaded look without search: a mark that reads as a warning, in the failure mark's place
    // (the advice says why search is unavailable); may be absent.
    engine::GameObject* WarningMark() const { return _warningMark.Get(); }

    struct Widgets {
        engine::LocalizedTextBinding* StatusText = nullptr;
        engine::LocalizedString LoadingText, LoadedText, FailedText;
        engine::Button* RestartButton = nullptr;
        LoadingPercentsText* PercentsText = nullptr;
        app::LoadingBar* LoadingBar = nullptr;
        engine::Button* LoadedButton = nullptr;
        engine::GameObject* LoadingIndicator = nullptr;
        engine::GameObject* FailureMark = nullptr;
        engine::LocalizedTextBinding* AdviceText = nullptr;
        engine::LocalizedString LoadedWithoutSearchText;
        engine::GameObject* WarningMark = nullptr;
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
        _loadingIndicator = widgets.LoadingIndicator;
        _failureMark = widgets.FailureMark;
        _adviceText = widgets.AdviceText;
        _loadedWithoutSearchText = widgets.LoadedWithoutSearchText;
        _warningMark = widgets.WarningMark;
    }

private:
    engine::Ref<engine::LocalizedTextBinding> _statusText;
    engine::LocalizedString _loadingText, _loadedText, _failedText;
    engine::Ref<engine::Button> _restartButton;
    engine::Ref<LoadingPercentsText> _percentsText;
    engine::Ref<app::LoadingBar> _loadingBar;
    engine::Ref<engine::Button> _loadedButton;
    engine::Ref<engine::GameObject> _loadingIndicator;
    engine::Ref<engine::GameObject> _failureMark;
    engine::Ref<engine::LocalizedTextBinding> _adviceText;
    engine::LocalizedString _loadedWithoutSearchText;
    engine::Ref<engine::GameObject> _warningMark;
};

}  // namespace app

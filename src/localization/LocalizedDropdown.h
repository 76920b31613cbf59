#pragma once
// LocalizedDropdown: a drop-down whose options are LocalizedOptionData records -- texts and images
// from the localization package's tables -- and that translates them again whenever the selected
// locale changes.
//
// Start-up (asynchronous, when the component starts): await the package's initialization and its
// selected locale, refresh with it, then refresh on every change of the selected locale until the
// component is destroyed.
//
// A refresh looks up every option's text and image for the locale, all at once, and then replaces
// the drop-down widget's options with them, in the records' order (the widget's value becomes -1,
// showing its placeholder). A new refresh cancels the one running, so only the last language asked
// for ever reaches the widget; a failure other than cancellation leaves the widget's options as
// they were and is logged and reported once. The start-up and the refreshes are runs of two
// PageWorks; destroying the component cancels both, and a late answer touches nothing.
//
// Put it on the object of the engine's Dropdown.

#include <memory>
#include <vector>

#include "base/PageWork.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/Locale.h"
#include "localization/LocalizedOptionData.h"

namespace engine {
class Dropdown;
class LocalizationPackage;
}  // namespace engine

namespace app {

class LocalizedDropdown : public engine::Component {
public:
    // `options`: records the drop-down starts with (a template's).
    explicit LocalizedDropdown(std::vector<LocalizedOptionData> options = {}) : _options(std::move(options)) {}

    // Append records (copied); shown at once when the package is initialized, else by the refresh
    // at start.
    void AddOption(const LocalizedOptionData& option);
    void AddOptions(const std::vector<LocalizedOptionData>& options);
    // Forgets every record and empties the widget at once.
    void ClearOptions();
    const std::vector<LocalizedOptionData>& Options() const { return _options; }

    // True while a refresh is looking up texts and images.
    bool IsRefreshing() const { return _cancellationToken.IsRunning(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Task<> StartAsync(WorkOwner<engine::Ref<LocalizedDropdown>> owner);
    // Fire-and-forget.
    void Refresh(const engine::Locale& locale);
    static engine::Task<> RefreshAsync(WorkOwner<engine::Ref<LocalizedDropdown>> owner, engine::Locale locale,
                                       std::vector<LocalizedOptionData> options);
    // The options in the records' order; OperationCanceled when `token` was cancelled meanwhile.
    static engine::Task<std::vector<engine::DropdownOption>> BuildOptions(engine::Locale locale,
                                                                          std::vector<LocalizedOptionData> options,
                                                                          engine::CancellationToken token);

    std::vector<LocalizedOptionData> _options;
    engine::Ref<engine::Dropdown> _dropdown;
    PageWork _starting;           // waits for the package, then the first refresh
    PageWork _cancellationToken;  // the running refresh's
    engine::Subscription _localeChanged;
};

}  // namespace app

/*
 * Turns the stored option records into the drop-down's contents for one locale at a time.
 * Start-up, added records and locale changes all lead to Refresh, which gives a cancellable run
 * its own copy of the locale and the records. The run builds the complete list first and touches
 * the widget only if it is still the current run by then. Awake has to come before that, since a
 * run that finds no widget drops its result.
 */
#include "localization/LocalizedDropdown.h"

#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Dropdown.h"

namespace app {

using engine::LocalizationSettings;

void LocalizedDropdown::Awake() { _dropdown = GetGameObject().GetComponent<engine::Dropdown>(); }

void LocalizedDropdown::Start() { _starting.Run(engine::Ref<LocalizedDropdown>(this), &LocalizedDropdown::StartAsync); }

void LocalizedDropdown::OnDestroy() {
    // Unsubscribed first, so that no locale change can start another refresh after the
    // cancellations below.
    _localeChanged.Reset();
    _starting.Cancel();
    _cancellationToken.Cancel();
}

engine::Task<> LocalizedDropdown::StartAsync(WorkOwner<engine::Ref<LocalizedDropdown>> owner) {
    co_await LocalizationSettings::InitializationOperation();
    engine::Locale locale = co_await LocalizationSettings::SelectedLocaleAsync();
    // The awaits above may outlast the component, so it is looked up only after them; null ends
    // the start-up before anything is subscribed.
    LocalizedDropdown* self = owner.Get();
    if (!self) co_return;
    self->Refresh(locale);
    std::shared_ptr<engine::LocalizationPackage> package = LocalizationSettings::Package();
    // The subscription goes with the component (OnDestroy), so the handler may hold it bare.
    self->_localeChanged = package->OnSelectedLocaleChanged.Listen(
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
        [self](const engine::Locale& changed) { self->Refresh(changed); });
}

void LocalizedDropdown::AddOption(const LocalizedOptionData& option) { AddOptions({option}); }

void LocalizedDropdown::AddOptions(const std::vector<LocalizedOptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    // Before initialization the records are only stored. The refresh at the end of the start-up
    // reads the list as it stands then, so they are not lost.
    if (!LocalizationSettings::IsInitialized()) return;
    if (const std::optional<engine::Locale> selected = LocalizationSettings::SelectedLocale()) Refresh(*selected);
}

void LocalizedDropdown::ClearOptions() {
    _options.clear();
    if (engine::Dropdown* dropdown = _dropdown.Get()) dropdown->ClearOptions();
}

void LocalizedDropdown::Refresh(const engine::Locale& locale) {
    _cancellationToken.Run(engine::Ref<LocalizedDropdown>(this), &LocalizedDropdown::RefreshAsync, locale, _options);
}

engine::Task<> LocalizedDropdown::RefreshAsync(WorkOwner<engine::Ref<LocalizedDropdown>> owner, engine::Locale locale,
                                               std::vector<LocalizedOptionData> options) {
    engine::Task<std::vector<engine::DropdownOption>> building =
        BuildOptions(std::move(locale), std::move(options), owner.Token());
    std::vector<engine::DropdownOption> built = co_await building;
    // A newer refresh, or the end of the component, took over: the widget stays as it is.
    LocalizedDropdown* self = owner.Get();
    // Clearing and filling follow each other with no await between them, so the old options stay
    // up until the whole new list is ready.
    if (engine::Dropdown* dropdown = self ? self->_dropdown.Get() : nullptr) {
        dropdown->ClearOptions();
        dropdown->AddOptions(built);
    }
}

engine::Task<std::vector<engine::DropdownOption>> LocalizedDropdown::BuildOptions(
    engine::Locale locale, std::vector<LocalizedOptionData> options, engine::CancellationToken token) {
    std::vector<engine::Task<engine::DropdownOption>> building;
    building.reserve(options.size());
    // One task per record, kept at the record's position: if the second of three finishes first,
    // its option still ends up second.
    for (const LocalizedOptionData& option : options) building.push_back(option.ToOptionData(locale));
    engine::Task<> all = engine::WhenAll(building);
    co_await all;
    // A run cancelled during the wait ends here by exception, so RefreshAsync never gets past its
    // await to the widget.
    token.ThrowIfCancellationRequested();
    std::vector<engine::DropdownOption> built;
    built.reserve(building.size());
    for (auto& task : building) built.push_back(task.GetResult());
    co_return built;
}

}  // namespace app

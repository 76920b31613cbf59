/*
 * Keeps a list of untranslated records and rebuilds the widget's options from it for one locale at
 * a time. Start-up, a locale change and AddOptions all lead to Refresh, which replaces the shared
 * cancellation source and launches RefreshAsync; that awaits BuildOptions and swaps the result in.
 * The stored source doubles as the busy flag, so a finishing refresh may clear it only if it is
 * still its own.
 */
#include "localization/LocalizedDropdown.h"

#include <exception>
#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Dropdown.h"

namespace app {

using engine::LocalizationSettings;

void LocalizedDropdown::Awake() { _dropdown = GetGameObject().GetComponent<engine::Dropdown>(); }

void LocalizedDropdown::Start() { engine::FireAndForget(StartAsync(engine::Ref<LocalizedDropdown>(this))); }

void LocalizedDropdown::OnDestroy() {
    _localeChanged.Reset();
    // Keeps a running refresh from reaching the widget; its coroutine owns copies of what it needs
    // and ends by itself.
    if (_cancellationToken) _cancellationToken->Cancel();
}

engine::Task<> LocalizedDropdown::StartAsync(engine::Ref<LocalizedDropdown> self) {
    co_await LocalizationSettings::InitializationOperation();
    engine::Locale locale = co_await LocalizationSettings::SelectedLocaleAsync();
    // The component may have been destroyed during either await; nothing below suspends, so one
    // test is enough.
    if (!self) co_return;
    self->Refresh(locale);
    std::shared_ptr<engine::LocalizationPackage> package = LocalizationSettings::Package();
    LocalizedDropdown* dropdown = self.Get();
    self->_localeChanged = package->OnSelectedLocaleChanged.Listen(
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
        [dropdown](const engine::Locale& changed) { dropdown->Refresh(changed); });
}

void LocalizedDropdown::AddOption(const LocalizedOptionData& option) { AddOptions({option}); }

void LocalizedDropdown::AddOptions(const std::vector<LocalizedOptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    // Before initialization the records are only stored, and the refresh in StartAsync picks up
    // the whole list. Afterwards two calls in a row start two refreshes, and the second cancels
    // the first if it is still running.
    if (!LocalizationSettings::IsInitialized()) return;
    if (const std::optional<engine::Locale> selected = LocalizationSettings::SelectedLocale()) Refresh(*selected);
}

void LocalizedDropdown::ClearOptions() {
    _options.clear();
    if (engine::Dropdown* dropdown = _dropdown.Get()) dropdown->ClearOptions();
}

void LocalizedDropdown::Refresh(const engine::Locale& locale) {
    if (_cancellationToken) _cancellationToken->Cancel();
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cancellationToken = source;
    // The coroutine gets its own copy of the locale and records, because _options may change while
    // it is suspended.
    engine::FireAndForget(RefreshAsync(engine::Ref<LocalizedDropdown>(this), locale, _options, std::move(source)));
}

engine::Task<> LocalizedDropdown::RefreshAsync(engine::Ref<LocalizedDropdown> self, engine::Locale locale,
                                               std::vector<LocalizedOptionData> options,
                                               std::shared_ptr<engine::CancellationTokenSource> source) {
    // Holds the exception until the source has been cleared below, so that a failed refresh does
    // not leave IsRefreshing true.
    std::exception_ptr failure;
    try {
        engine::Task<std::vector<engine::DropdownOption>> building =
            BuildOptions(std::move(locale), std::move(options), source->Token());
        std::vector<engine::DropdownOption> built = co_await building;
        if (engine::Dropdown* dropdown = self ? self->_dropdown.Get() : nullptr) {
            dropdown->ClearOptions();
            dropdown->AddOptions(built);
        }
    } catch (const engine::OperationCanceled&) {
        // A newer refresh, or the end of the component, took over.
    } catch (...) {
        failure = std::current_exception();
    }
    // If refresh A was replaced by B, the member holds B's source when A ends; A then leaves it
    // alone and IsRefreshing stays true for B.
    if (self && self->_cancellationToken == source) self->_cancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

engine::Task<std::vector<engine::DropdownOption>> LocalizedDropdown::BuildOptions(
    engine::Locale locale, std::vector<LocalizedOptionData> options, engine::CancellationToken token) {
    std::vector<engine::Task<engine::DropdownOption>> building;
    building.reserve(options.size());
    for (const LocalizedOptionData& option : options) building.push_back(option.ToOptionData(locale));
    engine::Task<> all = engine::WhenAll(building);
    co_await all;
    // The lookups never see the token, so cancelling does not interrupt them; their results are
    // dropped here, before the widget is touched.
    token.ThrowIfCancellationRequested();
    std::vector<engine::DropdownOption> built;
    built.reserve(building.size());
    for (auto& task : building) built.push_back(task.GetResult());
    co_return built;
}

}  // namespace app

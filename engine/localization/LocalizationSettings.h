#pragma once
// LocalizationSettings: the process-wide localization package and shortcuts to it. The first use
// creates a package with default options (tables below the packaged assets, the process
// environment); tests install their own in the slot.
//
// Typical start of a run:
//   LocalizationSettings::SelectLocaleForRun(code);              // --locale; no runtime needed
//   co_await LocalizationSettings::InitializationOperation();    // tables read, locale selected
// Initialization reads the tables on the runtime's workers, so it needs a runtime; the preference
// store and the packaged-assets folder must be in place when it starts.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/ServiceSlot.h"
#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizationPackage.h"

namespace engine {

class LocalizationSettings {
public:
    // Where the package is installed (tests install theirs with ScopedService).
    static ServiceSlot<LocalizationPackage>& Slot();
    // The installed package.
    static std::shared_ptr<LocalizationPackage> Package() { return Slot().Get(); }
    // Installs `package` (null: a new default one at the next use) and returns the previous one
    // (null when none had been installed or used yet). Components that subscribed to the
    // previous package's event stay with it until they are disabled.
    static std::shared_ptr<LocalizationPackage> SetPackage(std::shared_ptr<LocalizationPackage> package) {
        return Slot().Set(std::move(package));
    }

    // Shortcuts to the installed package; see LocalizationPackage for each.
    static const std::vector<Locale>& AvailableLocales() { return engine::AvailableLocales(); }
    static std::optional<Locale> SelectedLocale() { return Package()->SelectedLocale(); }
    static void SetSelectedLocale(const Locale& locale) { Package()->SetSelectedLocale(locale); }
    // For the command line's --locale: the language of this run, not stored. Throws
    // ArgumentException naming the available codes when `code` is not one of them.
    static void SelectLocaleForRun(std::string_view code) { Package()->SelectLocaleForRun(code); }
    static Task<Locale> SelectedLocaleAsync() { return Package()->SelectedLocaleAsync(); }
    static Task<> InitializationOperation() { return Package()->InitializationOperation(); }
    static bool IsInitialized() { return Package()->IsInitialized(); }
    static Event<const Locale&>& OnSelectedLocaleChanged() { return Package()->OnSelectedLocaleChanged; }
};

}  // namespace engine

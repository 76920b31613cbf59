#pragma once
// LocalizationPackage: which languages exist, which one the user selected, and the tables that
// hold the interface in every language. Most code reaches the installed package through the
// statics of LocalizationSettings; tests install their own in its slot.
//
// Sections: locales and the selection, initialization, strings, sprites and other assets.
//
// States:
//   Uninitialized --InitializationOperation()--> Initializing --(tables read on a worker)--> Ready
//   Initializing --(the read could not be started, e.g. no runtime)--> Uninitialized
// SelectedLocale() is none until Ready. Entering Ready selects the start-up locale and raises
// OnSelectedLocaleChanged once, after the tables are in place and before the initialization
// operation completes. Ready is final.
//
// The start-up locale is the first of these that applies:
//   1. a locale given to SetSelectedLocale before the package was Ready;
//   2. the locale given to SelectLocaleForRun (the command line's --locale);
//   3. the locale stored under the preference "selected-locale" -- the user's last choice;
//   4. the session's language (LC_ALL, LC_MESSAGES, LANG; see SystemLanguage.h), if available;
//   5. English.
// Only SetSelectedLocale writes the preference: until the user chooses, every start follows the
// system's language, and a locale chosen for one run is forgotten after it.
//
// Tables: "<TablesFolder>/strings/<table>.json" and "<TablesFolder>/sprites/<table>.json", in
// the format of LocalizationTable. A file that cannot be read or parsed is logged as an error and
// left out; the package initializes all the same.
//
// Missing values: a text or image that a table lacks in the asked locale is taken from English,
// and the first such lookup of each (table, entry, locale) logs one warning. A text missing in
// English too shows its entry key (one warning); an image missing in English too fails the
// lookup with KeyNotFoundException.
//
// Threads: main thread only. Only the reading of the table files runs on a worker.

#include <coroutine>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizationTable.h"
#include "engine/localization/SystemLanguage.h"
#include "engine/platform/Paths.h"

namespace engine {

// How an asset of type T is made from its packaged file; specialised per asset type (those for
// Texture and Sprite are in LocalizedSprite.h). A specialisation provides
//   using Pointer = ...;   // what the caller gets, e.g. std::shared_ptr<const Sprite>
//   static Task<Pointer> LoadAsync(std::filesystem::path file, std::string assetKey, CancellationToken token);
template <typename T>
struct LocalizedAssetLoader;

class LocalizationPackage : public std::enable_shared_from_this<LocalizationPackage> {
public:
    struct Options {
        // The folder with "strings/" and "sprites/". Empty: "localization" below
        // Paths::PackagedAssetsFolder(), as that is when initialization starts.
        std::filesystem::path TablesFolder;
        // Where the session's language is read from. Null: the process environment.
        EnvironmentReader Environment;
    };

    // The preference (a string, a locale code) that keeps the user's choice across starts.
    static constexpr const char* SelectedLocalePreferenceKey = "selected-locale";

    // Make packages with std::make_shared: pending operations keep theirs alive.
    explicit LocalizationPackage(Options options = {});
    LocalizationPackage(const LocalizationPackage&) = delete;
    LocalizationPackage& operator=(const LocalizationPackage&) = delete;

    // ---- Locales and the selection ---------------------------------------------------------

    // The languages the application made available (SetAvailableLocales, Locale.h), in its order.
    const std::vector<Locale>& AvailableLocales() const { return engine::AvailableLocales(); }
    // None until the package is Ready.
    const std::optional<Locale>& SelectedLocale() const { return _selectedLocale; }
    // The user's choice: stored under SelectedLocalePreferenceKey (when it differs from the
    // stored one), then selected. Selecting the locale already selected raises nothing. While
    // the package initializes the choice waits for Ready. Throws ArgumentException for a locale
    // that is not available.
    void SetSelectedLocale(const Locale& locale);
    // Selects the available locale `code` for this run only, without storing it: at Ready when
    // called before, at once otherwise. Throws ArgumentException naming the available codes when
    // `code` is not one of them.
    void SelectLocaleForRun(std::string_view code);
    // The selected locale once the package is Ready.
    Task<Locale> SelectedLocaleAsync();
    // Raised with the new locale each time the selection changes, the first selection included.
    Event<const Locale&> OnSelectedLocaleChanged;

    // ---- Initialization --------------------------------------------------------------------

    // Starts initializing on the first call; every call returns a task that completes when the
    // package is Ready (at once when it is). Fails only when the tables could not be read at
    // all -- no runtime, or the runtime shut down -- and the next call then starts again.
    Task<> InitializationOperation();
    bool IsInitialized() const { return _ready; }

    // ---- Strings ---------------------------------------------------------------------------

    // The text of entry `key` of string table `table` in `locale`, with English and key
    // fallbacks as above. Non-empty `arguments` fill the positional marks "{0}", "{1}", ... of
    // the text (fmt's syntax; "{{" is a literal brace); a text whose marks do not fit them is
    // shown unformatted with one warning. Throws InvalidOperationException before Ready.
    std::string GetLocalizedString(std::string_view table, std::string_view key, const Locale& locale,
                                   const std::vector<std::string>& arguments = {});
    // The same in the selected locale.
    std::string GetLocalizedString(std::string_view table, std::string_view key,
                                   const std::vector<std::string>& arguments = {});
    // Null before Ready and for a table that does not exist.
    const LocalizationTable* FindStringTable(std::string_view name) const;

    // ---- Sprites and other assets ----------------------------------------------------------

    // The packaged-asset key that entry `key` of sprite table `table` names for `locale`, with
    // the English fallback. Throws KeyNotFoundException when neither exists and
    // InvalidOperationException before Ready.
    std::string GetLocalizedAssetKey(std::string_view table, std::string_view key, const Locale& locale);
    // Awaits initialization, resolves the asset key for `locale` (not necessarily the selected
    // one) and loads the packaged file with LocalizedAssetLoader<T> (T = Sprite or Texture). Fails as
    // GetLocalizedAssetKey does, or as the loader does (IOException for a missing file).
    template <typename T>
    Task<typename LocalizedAssetLoader<T>::Pointer> GetLocalizedAssetAsync(std::string table, std::string key,
                                                                           Locale locale, CancellationToken token = {});
    const LocalizationTable* FindSpriteTable(std::string_view name) const;

private:
    struct InitializationRound;
    struct LoadedTables;
    class InitializationAwaiter;
    using TableMap = std::map<std::string, LocalizationTable, std::less<>>;

    static Task<> Initialize(std::shared_ptr<LocalizationPackage> self, std::shared_ptr<InitializationRound> round);
    static LoadedTables LoadTables(const std::filesystem::path& folder);

    Locale ChooseStartupLocale() const;
    void Select(const Locale& locale);
    void RequireReady(std::string_view table, std::string_view key) const;
    // The value of the entry in `locale`, else in English (warning once); null when neither.
    const std::string* FindWithFallback(const TableMap& tables, std::string_view what, std::string_view table,
                                        std::string_view key, const Locale& locale);
    void WarnOnce(const std::string& text);

    Options _options;
    std::optional<Locale> _selectedLocale;
    std::optional<Locale> _requestedLocale;       // chosen with SetSelectedLocale while initializing
    std::optional<Locale> _runLocale;             // from SelectLocaleForRun
    std::shared_ptr<InitializationRound> _round;  // null: not started, or the last round failed
    bool _ready = false;
    TableMap _stringTables;
    TableMap _spriteTables;
    std::set<std::string, std::less<>> _warnings;  // every warning text written once
};

template <typename T>
Task<typename LocalizedAssetLoader<T>::Pointer> LocalizationPackage::GetLocalizedAssetAsync(std::string table,
                                                                                            std::string key,
                                                                                            Locale locale,
                                                                                            CancellationToken token) {
    std::shared_ptr<LocalizationPackage> self = shared_from_this();
    co_await self->InitializationOperation();
    std::string assetKey = self->GetLocalizedAssetKey(table, key, locale);
    std::filesystem::path file = Paths::PackagedAssetsFolder() / assetKey;
    co_return co_await LocalizedAssetLoader<T>::LoadAsync(std::move(file), std::move(assetKey), std::move(token));
}

}  // namespace engine

/*
 * Reads the string and sprite tables on a worker, selects a start-up locale and then answers
 * lookups from memory. Callers that need the package ready await a shared round: the first one
 * starts Initialize, later ones join it, and all resume once the tables are merged and the locale
 * is selected, or receive the round's error. The synchronous lookups refuse to run before that
 * point. Both kinds go through FindWithFallback, which tries the asked locale and then English,
 * and differ in what they do when neither has the entry.
 */
#include "engine/localization/LocalizationPackage.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/async/Awaitables.h"
#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/localization/NumberFormat.h"
#include "engine/platform/Preferences.h"

namespace engine {

// One attempt at initializing. Waiters are resumed, in the order they came, when it finishes.
struct LocalizationPackage::InitializationRound {
    bool Finished = false;
    // Null after a successful round; otherwise rethrown in each waiter.
    std::exception_ptr Error;
    std::vector<std::coroutine_handle<>> Waiters;
};

// Carries the parsed tables from the worker back to Initialize, so the worker itself never touches
// the package's maps.
struct LocalizationPackage::LoadedTables {
    std::vector<LocalizationTable> Strings;
    std::vector<LocalizationTable> Sprites;
};

// Suspends a caller until its round finishes. It shares ownership of the round, so the result
// stays readable after the package has dropped a failed round.
class LocalizationPackage::InitializationAwaiter {
public:
    explicit InitializationAwaiter(std::shared_ptr<InitializationRound> round) : _round(std::move(round)) {}
    // A finished round does not suspend at all, so awaiting a Ready package continues at once.
    bool await_ready() const noexcept { return _round->Finished; }
    void await_suspend(std::coroutine_handle<> waiter) { _round->Waiters.push_back(waiter); }
    void await_resume() const {
        if (_round->Error) std::rethrow_exception(_round->Error);
    }

private:
    std::shared_ptr<InitializationRound> _round;
};

namespace {

// Names an entry in messages, quotes included: table "menu" and key "title" give "menu/title".
std::string EntryName(std::string_view table, std::string_view key) { return fmt::format("\"{}/{}\"", table, key); }

// Every "*.json" file of `folder`, sorted by name so that the log reads the same on every run.
std::vector<std::filesystem::path> TableFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json" && it->is_regular_file(error)) files.push_back(it->path());
    if (error)
        Log::Error(fmt::format("Localization tables in {} could not be listed: {}", folder.string(), error.message()));
    std::sort(files.begin(), files.end());
    return files;
}

// The tables of one kind; none when the folder does not exist (a package may have no sprites).
std::vector<LocalizationTable> ReadTables(const std::filesystem::path& folder) {
    std::vector<LocalizationTable> tables;
    std::error_code error;
    // The error_code overload does not throw, so a folder that cannot be examined also yields no
    // tables here.
    if (!std::filesystem::is_directory(folder, error)) return tables;
    for (const std::filesystem::path& file : TableFiles(folder)) {
        // Caught per file, inside the loop, so that one malformed table does not cost the ones
        // after it.
        try {
            tables.push_back(LocalizationTable::FromFile(file));
        } catch (const std::exception& failure) {
            Log::Error(fmt::format("Localization table {} left out: {}", file.string(), failure.what()));
        }
    }
    return tables;
}

std::string AvailableCodes() {
    std::string codes;
    // The separator goes before every code but the first: "en" and "pt" give "en, pt".
    for (const Locale& locale : AvailableLocales()) codes += (codes.empty() ? "" : ", ") + locale.Code();
    return codes;
}

// Both ways of choosing a locale call this first, so an unknown code throws before a preference or
// a selection has changed.
Locale RequireAvailable(std::string_view code) {
    std::optional<Locale> locale = FindAvailableLocale(code);
    if (!locale)
        throw ArgumentException(
            fmt::format("Unknown locale \"{}\"; the available locales are {}", code, AvailableCodes()));
    return *locale;
}

}  // namespace

LocalizationPackage::LocalizationPackage(Options options) : _options(std::move(options)) {
    // Filled in once here, so that ChooseStartupLocale can pass the reader on without checking it.
    if (!_options.Environment) _options.Environment = ProcessEnvironment();
}

// ---- Locales and the selection -------------------------------------------------------------

void LocalizationPackage::SetSelectedLocale(const Locale& locale) {
    Locale chosen = RequireAvailable(locale.Code());
    if (Preferences::GetString(SelectedLocalePreferenceKey) != chosen.Code())
        Preferences::SetString(SelectedLocalePreferenceKey, chosen.Code());
    // The preference is already written by now, Ready or not. Before Ready the choice is only
    // remembered, and a later call replaces it: "de" then "pt" starts in "pt".
    if (_ready)
        Select(chosen);
    else
        _requestedLocale = chosen;
}

void LocalizationPackage::SelectLocaleForRun(std::string_view code) {
    Locale chosen = RequireAvailable(code);
    // Before Ready this is only a candidate for ChooseStartupLocale, where a locale given to
    // SetSelectedLocale still wins, whichever call came first.
    _runLocale = chosen;
    if (_ready) Select(chosen);
}

Task<Locale> LocalizationPackage::SelectedLocaleAsync() {
    std::shared_ptr<LocalizationPackage> self = shared_from_this();
    co_await self->InitializationOperation();
    // Holds a value here: Initialize selects a locale before it finishes the round, and a failed
    // round throws from the await above.
    co_return *self->_selectedLocale;
}

void LocalizationPackage::Select(const Locale& locale) {
    // An empty selection equals no locale, so the first selection always passes this test and
    // raises the event.
    if (_selectedLocale == locale) return;
    // Assigned before the event is raised, so a handler that asks for SelectedLocale() already
    // gets the new one.
    _selectedLocale = locale;
    // A handler that throws must not keep the others from hearing of the change, nor fail the
    // initialization that raised it.
    RunGuarded("selected-locale-changed handler", [&] { OnSelectedLocaleChanged.Invoke(locale); });
}

Locale LocalizationPackage::ChooseStartupLocale() const {
    if (_requestedLocale) return *_requestedLocale;
    if (_runLocale) return *_runLocale;
    std::string stored = Preferences::GetString(SelectedLocalePreferenceKey);
    if (!stored.empty()) {
        // A stored code may have stopped being available since it was saved. It is then skipped
        // with a warning, and the preference itself is left as it was.
        if (std::optional<Locale> locale = FindAvailableLocale(stored)) return *locale;
        Log::Warning(fmt::format("The stored locale \"{}\" is not available; using the system's language", stored));
    }
    if (std::optional<Locale> system = FindAvailableLocale(SystemLanguageCode(_options.Environment))) return *system;
    return Locale::English();
}

// ---- Initialization ------------------------------------------------------------------------

Task<> LocalizationPackage::InitializationOperation() {
    // The coroutine's own reference keeps the package alive while it is suspended. This needs a
    // package owned by a shared_ptr.
    std::shared_ptr<LocalizationPackage> self = shared_from_this();
    std::shared_ptr<InitializationRound> round = self->_round;
    if (!round) {
        round = std::make_shared<InitializationRound>();
        // Stored before Initialize starts, because Initialize may fail before it returns and then
        // clears _round only if it is this very round.
        self->_round = round;
        // Initialize may finish (and fail) before it returns; the round reports it either way.
        FireAndForget(Initialize(self, round));
    }
    co_await InitializationAwaiter(std::move(round));
}

Task<> LocalizationPackage::Initialize(std::shared_ptr<LocalizationPackage> self,
                                       std::shared_ptr<InitializationRound> round) {
    try {
        std::filesystem::path folder = self->_options.TablesFolder.empty()
                                           ? Paths::PackagedAssetsFolder() / "localization"
                                           : self->_options.TablesFolder;
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
        auto read = [folder] { return LoadTables(folder); };
        // The closure owns a copy of the folder path, so the worker reads nothing from the
        // package.
        Task<LoadedTables> reading = RunOnWorker(std::move(read));
        LoadedTables tables = co_await reading;
        // Of two tables with the same name, the later one replaces the earlier.
        for (LocalizationTable& table : tables.Strings)
            self->_stringTables.insert_or_assign(table.Name(), std::move(table));
        for (LocalizationTable& table : tables.Sprites)
            self->_spriteTables.insert_or_assign(table.Name(), std::move(table));
        // Set before the selection below, so that handlers of the locale change can already look
        // up texts.
        self->_ready = true;
        Locale startup = self->ChooseStartupLocale();
        self->_requestedLocale.reset();
        self->Select(startup);
    } catch (...) {
        // Kept for the waiters instead of leaving the coroutine. Clearing _round lets the next
        // InitializationOperation start a new round, while this one lives on through its waiters.
        round->Error = std::current_exception();
        if (self->_round == round) self->_round = nullptr;
    }
    // Set before anyone is resumed, so that a waiter awaiting the same round again passes straight
    // through instead of joining a list that is no longer served.
    round->Finished = true;
    std::vector<std::coroutine_handle<>> waiters = std::move(round->Waiters);
    for (std::coroutine_handle<> waiter : waiters) waiter.resume();
}

LocalizationPackage::LoadedTables LocalizationPackage::LoadTables(const std::filesystem::path& folder) {
    LoadedTables tables{ReadTables(folder / "strings"), ReadTables(folder / "sprites")};
    std::error_code error;
    // Warns only when both folders are missing; a package with just one of them is normal.
    if (!std::filesystem::is_directory(folder / "strings", error) &&
        !std::filesystem::is_directory(folder / "sprites", error))
        Log::Warning("No localization tables in " + folder.string() + ": every text will show its key");
    return tables;
}

// ---- Lookups -------------------------------------------------------------------------------

void LocalizationPackage::RequireReady(std::string_view table, std::string_view key) const {
    if (!_ready)
        throw InvalidOperationException(
            fmt::format("{} was looked up before the localization package finished initializing; await "
                        "LocalizationSettings::InitializationOperation() first",
                        EntryName(table, key)));
}

void LocalizationPackage::WarnOnce(const std::string& text) {
    // The whole message is the key, so the same entry missing in two locales warns once for each.
    if (_warnings.insert(text).second) Log::Warning(text);
}

const std::string* LocalizationPackage::FindWithFallback(const TableMap& tables, std::string_view what,
                                                         std::string_view table, std::string_view key,
                                                         const Locale& locale) {
    auto found = tables.find(table);
    // An unknown table is treated like a missing entry: both searches are skipped and the result
    // is null.
    const LocalizationTable* entries = found == tables.end() ? nullptr : &found->second;
    if (entries)
        if (const std::string* value = entries->Find(key, locale.Code())) return value;
    // With English as the asked locale the search above was already the fallback, so it is not
    // repeated.
    if (locale != Locale::English() && entries)
        if (const std::string* value = entries->Find(key, Locale::English().Code())) {
            WarnOnce(fmt::format("No {} for {} in \"{}\"; using the English one", what, EntryName(table, key),
                                 locale.Code()));
            return value;
        }
    return nullptr;
}

std::string LocalizationPackage::GetLocalizedString(std::string_view table, std::string_view key, const Locale& locale,
                                                    const std::vector<std::string>& arguments) {
    RequireReady(table, key);
    const std::string* text = FindWithFallback(_stringTables, "text", table, key, locale);
    if (!text) {
        WarnOnce(fmt::format("No text for {} in \"{}\" nor in English; showing its key", EntryName(table, key),
                             locale.Code()));
        return std::string(key);
    }
    // Without arguments the text skips formatting altogether, so marks and doubled braces in it
    // come back as written.
    if (arguments.empty()) return *text;
    // Words that follow a count take the language's plural form first.
    const std::string chosen = SelectPluralForms(*text, locale, arguments);
    // The number of arguments is known only at run time, hence the dynamic store. "{0} of {1}"
    // with "3" and "5" gives "3 of 5"; with "3" alone, fmt throws for the missing {1} and the
    // catch below answers. Surplus arguments are ignored. All arguments are strings, so a numeric
    // format such as "{0:d}" fails too.
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& argument : arguments) store.push_back(argument);
    try {
        return fmt::vformat(chosen, store);
    } catch (const fmt::format_error& error) {
        WarnOnce(fmt::format("The text of {} in \"{}\" does not fit its {} argument(s) ({}); shown unformatted",
                             EntryName(table, key), locale.Code(), arguments.size(), error.what()));
        return *text;
    }
}

std::string LocalizationPackage::GetLocalizedString(std::string_view table, std::string_view key,
                                                    const std::vector<std::string>& arguments) {
    // Checked here as well as in the overload called below, because the selected locale is
    // dereferenced first and is empty before Ready.
    RequireReady(table, key);
    return GetLocalizedString(table, key, *_selectedLocale, arguments);
}

const LocalizationTable* LocalizationPackage::FindStringTable(std::string_view name) const {
    auto found = _stringTables.find(name);
    return found == _stringTables.end() ? nullptr : &found->second;
}

std::string LocalizationPackage::GetLocalizedAssetKey(std::string_view table, std::string_view key,
                                                      const Locale& locale) {
    RequireReady(table, key);
    const std::string* assetKey = FindWithFallback(_spriteTables, "image", table, key, locale);
    if (!assetKey)
        throw KeyNotFoundException(
            fmt::format("No image for {} in \"{}\" nor in English", EntryName(table, key), locale.Code()));
    return *assetKey;
}

const LocalizationTable* LocalizationPackage::FindSpriteTable(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    // The table returned stays owned by the map.
    auto found = _spriteTables.find(name);
    return found == _spriteTables.end() ? nullptr : &found->second;
}

}  // namespace engine

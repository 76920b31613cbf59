#include "ui/pages/SearchResultsController.h"

#include <vector>

#include "base/CatalogTextMarkup.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "store/SearchHighlight.h"
#include "store/queries/SearchAddonsIdGetterFromDB.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace app {
namespace {

// The colour of the words a query met: the theme's primary green.
constexpr const char* MatchOpen = "<b><color=#3F8F3A>";
constexpr const char* MatchClose = "</color></b>";

// A catalog text with the words the query met marked. A text with markup of its own is shown as
// the catalog has it, unmarked: a mark could fall inside one of its tags.
std::string MarkedMatches(std::string_view text, SearchHighlighter& highlighter) {
    if (text.find('<') != std::string_view::npos) return CatalogTextMarkup(text);
    std::string marked;
    std::size_t at = 0;
    for (const auto& [first, end] : highlighter.MatchedWords(text)) {
        marked.append(text.substr(at, first - at));
        marked += MatchOpen;
        marked.append(text.substr(first, end - first));
        marked += MatchClose;
        at = end;
    }
    marked.append(text.substr(at));
    return marked;
}

// Gives an empty code when no locale is selected.
std::string SelectedLocaleCode() {
    std::optional<engine::Locale> locale = engine::LocalizationSettings::SelectedLocale();
    return locale ? locale->Code() : std::string();
}

}  // namespace

SearchResultsController::SearchResultsController(std::function<AddonsListScrollRect*()> list, Widgets widgets,
                                                 std::function<void()> beginSearch, std::function<void()> endSearch)
    : _list(std::move(list)),
      _statusText(widgets.StatusText),
      _emptyState(widgets.EmptyState),
      _emptyStateText(widgets.EmptyStateText),
      _beginSearch(std::move(beginSearch)),
      _endSearch(std::move(endSearch)) {
    HideStatus();
    // A query that fails has been reported by then; the runs are this object's own.
    _query.SetOnFailed([this] { MarkUnavailable(); });
    _page.SetOnFailed([this] { MarkUnavailable(); });
}

void SearchResultsController::Search(const std::string& query) {
    if (_state == State::Unavailable) return;
    Cancel();
    auto getter = std::make_shared<SearchAddonsIdGetterFromDB>(query, SelectedLocaleCode());
    if (!getter->HasWords()) {
        EndSearch();
        _state = State::Browsing;
        return;
    }
    if (_state == State::Browsing && _beginSearch) _beginSearch();
    if (_state == State::Browsing) _state = State::Pending;
    _query.Run(weak_from_this(), &SearchResultsController::RunQuery, std::move(getter), query);
}

void SearchResultsController::LoadNextPage() {
    if (_state != State::Showing || !_getter || _page.IsRunning()) return;
    _page.Run(weak_from_this(), &SearchResultsController::RunNextPage, _getter);
}

void SearchResultsController::MarkUnavailable() {
    if (_state == State::Unavailable) return;
    Cancel();
    EndSearch();
    _state = State::Unavailable;
    OnUnavailable.Invoke();
}

void SearchResultsController::EndSearch() {
    const bool wasSearching = IsSearching();
    _getter = nullptr;
    _shownQuery.clear();
    _shownCount = -1;
    HideStatus();
    if (!wasSearching) return;
    // The state says Browsing before the owner refills the list, so that its request for ids
    // reaches the owner's own load.
    _state = State::Browsing;
    if (AddonsListScrollRect* list = _list()) {
        list->ToBaseState();
        list->SetNameDecoration(nullptr);
    }
    if (_endSearch) _endSearch();
}

void SearchResultsController::Cancel() {
    _query.Cancel();
    _page.Cancel();
}

engine::Task<> SearchResultsController::RunQuery(Owner owner, std::shared_ptr<SearchAddonsIdGetterFromDB> getter,
                                                 std::string query) {
    engine::Task<std::vector<int>> firstPage = getter->LoadNextAddonsPageData(owner.Token());
    std::vector<int> ids = co_await firstPage;
    std::shared_ptr<SearchResultsController> self = owner.Get();
    if (!self) co_return;  // a later keystroke made this query stale
    AddonsListScrollRect* list = self->_list();
    if (!list) co_return;
    self->_state = State::Showing;
    self->_getter = getter;
    self->_shownQuery = query;
    self->_shownCount = -1;
    // The cards the previous results share at the front stay, pictures and all; every name shows
    // the words this query met.
    list->ReplaceAddons(ids);
    auto highlighter = std::make_shared<SearchHighlighter>(query);
    list->SetNameDecoration([highlighter](std::string_view text) { return MarkedMatches(text, *highlighter); });
    // Fewer than a page: that is every match, and no count query is needed.
    if (ids.size() < 5) {
        self->_shownCount = static_cast<int>(ids.size());
        self->ShowStatus(self->_shownCount, query);
        co_return;
    }
    self->ShowStatus(-1, query);
    self.reset();
    engine::Task<int> counting = getter->CountAddons(owner.Token());
    int count = co_await counting;
    if (std::shared_ptr<SearchResultsController> alive = owner.Get()) {
        alive->_shownCount = count;
        alive->ShowStatus(count, query);
    }
}

engine::Task<> SearchResultsController::RunNextPage(Owner owner, std::shared_ptr<SearchAddonsIdGetterFromDB> getter) {
    engine::Task<std::vector<int>> nextPage = getter->LoadNextAddonsPageData(owner.Token());
    std::vector<int> ids = co_await nextPage;
    if (std::shared_ptr<SearchResultsController> self = owner.Get(); self && getter == self->_getter)
        if (AddonsListScrollRect* list = self->_list()) list->AddAddons(ids);
}

// A negative count shows "Searching", zero shows the empty state with the query in its text, and a
// positive count shows "Found".
void SearchResultsController::ShowStatus(int count, const std::string& query) {
    const bool empty = count == 0;
    // With nothing found the empty state says it all; the count line stands aside.
    if (auto* status = _statusText.Get()) {
        status->GetGameObject().SetActive(!empty);
        status->SetStringReference(count < 0 ? engine::LocalizedString("Search", "Searching")
                                             : engine::LocalizedString("Search", "Found").WithArguments(count));
    }
    if (auto* emptyState = _emptyState.Get()) emptyState->SetActive(empty);
    if (auto* message = _emptyStateText.Get(); message && empty)
        message->SetStringReference(engine::LocalizedString("Search", "NothingFound").WithArguments(query));
}

void SearchResultsController::HideStatus() {
    if (auto* status = _statusText.Get()) status->GetGameObject().SetActive(false);
    if (auto* emptyState = _emptyState.Get()) emptyState->SetActive(false);
}

}  // namespace app

#include "ui/pages/SearchResultsController.h"

#include <exception>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/platform/Analytics.h"
#include "store/queries/SearchAddonsIdGetterFromDB.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace app {
namespace {

std::string SelectedLocaleCode() {
    std::optional<engine::Locale> locale = engine::LocalizationSettings::SelectedLocale();
    return locale ? locale->Code() : std::string();
}

void Report(const std::exception_ptr& failure) {
    engine::Log::Exception(failure);
    engine::Analytics::ReportException(failure);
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
}

void SearchResultsController::Search(const std::string& query) {
    Cancel();
    auto getter = std::make_shared<SearchAddonsIdGetterFromDB>(query, SelectedLocaleCode());
    if (!getter->HasWords()) {
        const bool wasSearching = _state != State::Browsing;
        _state = State::Browsing;
        _getter = nullptr;
        _shownQuery.clear();
        _shownCount = -1;
        HideStatus();
        if (wasSearching) {
            if (AddonsListScrollRect* list = _list()) list->ToBaseState();
            if (_endSearch) _endSearch();
        }
        return;
    }
    if (_state == State::Browsing && _beginSearch) _beginSearch();
    if (_state == State::Browsing) _state = State::Pending;
    _querySource = std::make_shared<engine::CancellationTokenSource>();
    engine::FireAndForget(RunQuery(std::move(getter), query, _querySource));
}

void SearchResultsController::LoadNextPage() {
    if (_state != State::Showing || !_getter || _pageSource) return;
    _pageSource = std::make_shared<engine::CancellationTokenSource>();
    engine::FireAndForget(RunNextPage(_getter, _pageSource));
}

void SearchResultsController::Cancel() {
    if (_querySource) _querySource->Cancel();
    if (_pageSource) _pageSource->Cancel();
    _querySource = nullptr;
    _pageSource = nullptr;
}

// The controller stays alive until the query ends; `source` tells whether a later query or
// Cancel made it stale.
engine::Task<> SearchResultsController::RunQuery(std::shared_ptr<SearchAddonsIdGetterFromDB> getter, std::string query,
                                                 std::shared_ptr<engine::CancellationTokenSource> source) {
    auto self = shared_from_this();
    try {
        std::vector<int> ids = co_await getter->LoadNextAddonsPageData(source->Token());
        if (source->IsCancellationRequested()) co_return;
        AddonsListScrollRect* list = _list();
        if (!list) co_return;
        list->ToBaseState();
        list->AddAddons(ids);
        _state = State::Showing;
        _getter = getter;
        _shownQuery = query;
        _shownCount = -1;
        // Fewer than a page: that is every match, and no count query is needed.
        if (ids.size() < 5) {
            _shownCount = static_cast<int>(ids.size());
        } else {
            ShowStatus(-1, query);
            int count = co_await getter->CountAddons(source->Token());
            if (source->IsCancellationRequested()) co_return;
            _shownCount = count;
        }
        ShowStatus(_shownCount, query);
    } catch (const engine::OperationCanceled&) {
        // A later keystroke made this query stale.
    } catch (...) {
        Report(std::current_exception());
    }
    if (_querySource == source) _querySource = nullptr;
}

engine::Task<> SearchResultsController::RunNextPage(std::shared_ptr<SearchAddonsIdGetterFromDB> getter,
                                                    std::shared_ptr<engine::CancellationTokenSource> source) {
    auto self = shared_from_this();
    try {
        std::vector<int> ids = co_await getter->LoadNextAddonsPageData(source->Token());
        if (!source->IsCancellationRequested() && getter == _getter)
            if (AddonsListScrollRect* list = _list()) list->AddAddons(ids);
    } catch (const engine::OperationCanceled&) {
    } catch (...) {
        Report(std::current_exception());
    }
    if (_pageSource == source) _pageSource = nullptr;
}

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

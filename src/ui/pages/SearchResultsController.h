#pragma once
// SearchResultsController: search as you type on an add-ons list. Each change of the query starts
// a search on a worker; when its first page comes back the list shows the results with its own
// paging and card taps -- the cards at the front that the previous results share stay, pictures
// and all, the others go back to the card pool -- every card's name marks the words the query met
// (SearchHighlighter), the status line gives the number of matches, and an empty state says so
// when nothing matched, with a button that clears the search (wired by the owner). An empty query (or one
// of punctuation only) ends the search and hands the list back to its owner.
//
// States:
//   Browsing  -- no query: the owner's own ids are in the list
//   Pending   -- a query's first page is being read; the list still shows what it showed before
//   Showing   -- the list shows the results of the query last typed; further pages are read as
//                the list asks for them (LoadNextPage)
//   Unavailable -- search cannot work (its index is not open, or a query of it failed): the list
//                is the owner's again, and queries are ignored from then on
// Search(query) goes from Browsing, Pending or Showing to Pending (or to Browsing for an empty
// query), cancelling everything the previous query started, so a query made stale by the next
// keystroke never shows its results or its count. MarkUnavailable goes from any state to
// Unavailable and raises OnUnavailable once. Cancel (on the page's Dispose) cancels the lot.
//
// The query and its further pages are runs of two PageWorks, which hold the controller weakly:
// a run that ends after Cancel, or after the controller is gone, touches nothing. A failure is
// logged and reported once, and makes search unavailable: a search that fails does not leave the
// whole list looking like its result.

#include <functional>
#include <memory>
#include <string>

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class LocalizedTextBinding;
}  // namespace engine

namespace app {

class AddonsListScrollRect;
class SearchAddonsIdGetterFromDB;

class SearchResultsController : public std::enable_shared_from_this<SearchResultsController> {
public:
    enum class State { Browsing, Pending, Showing, Unavailable };

    struct Widgets {
        engine::LocalizedTextBinding* StatusText = nullptr;      // the count line; may be null
        engine::GameObject* EmptyState = nullptr;                // shown when nothing matched; may be null
        engine::LocalizedTextBinding* EmptyStateText = nullptr;  // its message; may be null
        engine::Button* ClearSearchButton = nullptr;             // in the empty state; the owner wires it
    };

    // `list` gives the list to fill (null: gone). `endSearch` is called when the list has been
    // emptied for the owner's own ids again; `beginSearch` when results are about to replace them
    // (the owner cancels its own id load there).
    SearchResultsController(std::function<AddonsListScrollRect*()> list, Widgets widgets,
                            std::function<void()> beginSearch, std::function<void()> endSearch);

    // A new query, as typed; returns at once. Ignored while Unavailable.
    void Search(const std::string& query);
    // Search cannot work on this list: see the states above.
    void MarkUnavailable();
    // Raised once, when the search becomes Unavailable (the owner marks its field).
    engine::Event<> OnUnavailable;
    // The next page of the results shown, added to the list when it arrives.
    void LoadNextPage();
    void Cancel();

    State GetState() const { return _state; }
    // Whether the list belongs to the search (Pending or Showing) rather than to its owner.
    bool IsSearching() const { return _state == State::Pending || _state == State::Showing; }
    // The query whose results the list shows ("" while browsing), and their number (-1 until
    // counted).
    const std::string& ShownQuery() const { return _shownQuery; }
    int ShownCount() const { return _shownCount; }

private:
    using Owner = WorkOwner<std::weak_ptr<SearchResultsController>>;

    // `getter` is kept by the run until it ends.
    static engine::Task<> RunQuery(Owner owner, std::shared_ptr<SearchAddonsIdGetterFromDB> getter, std::string query);
    static engine::Task<> RunNextPage(Owner owner, std::shared_ptr<SearchAddonsIdGetterFromDB> getter);
    void ShowStatus(int count, const std::string& query);
    void HideStatus();
    // Forgets the results, and gives the list back to its owner when it belonged to the search.
    void EndSearch();

    std::function<AddonsListScrollRect*()> _list;
    engine::Ref<engine::LocalizedTextBinding> _statusText;
    engine::Ref<engine::GameObject> _emptyState;
    engine::Ref<engine::LocalizedTextBinding> _emptyStateText;
    std::function<void()> _beginSearch;
    std::function<void()> _endSearch;

    State _state = State::Browsing;
    std::shared_ptr<SearchAddonsIdGetterFromDB> _getter;  // of the results shown
    PageWork _query;                                      // the latest query's first page and count
    PageWork _page;                                       // the further page being read
    std::string _shownQuery;
    int _shownCount = -1;
};

}  // namespace app

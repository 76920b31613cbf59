#include "ui/pages/AddonsListPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "store/SearchIndexDataBase.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsIdsLoad.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/PageButtonWiring.h"

namespace app {

AddonsListPage::AddonsListPage(std::optional<int> category, SimplePageStack& mainPageStack)
    : PlainPage(mainPageStack), _dataGetter(std::make_shared<AddonsIdGetterFromDB>(category)), _category(category) {
    // The first load starts before the container exists (a query that fails at once fails then):
    // the failure is remembered and shown when the container is wired. The handler goes with
    // _load, which goes with the page.
    _load.SetOnFailed([this] {
        _loadFailed = true;
        ShowFailedLookIfEmpty();
    });
}

void AddonsListPage::Wire(AddonsListPageElementsContainer& container) {
    pagebuttons::EscapeOnClick(*this, container.BackButton());
    WireAddonsList(*this, container.AddonsScrollRect(), &AddonsListPage::ShowAddonPage,
                   &AddonsListPage::LoadNextAddonPageData);
    WireSearch(container);
    // The list is in the page's own tree: it goes with the page.
    if (AddonsListScrollRect* list = container.AddonsScrollRect())
        list->OnAllAddonsIdAdded.Subscribe([this] {
            _loadFailed = false;
            ShowFailedLookIfEmpty();
        });
    ShowFailedLookIfEmpty();
}

void AddonsListPage::ShowFailedLookIfEmpty() {
    AddonsListPageElementsContainer* container = ElementsContainer();
    engine::Text* text = container ? container->FailedText() : nullptr;
    AddonsListScrollRect* list = container ? container->AddonsScrollRect() : nullptr;
    if (!text) return;
    text->GetGameObject().SetActive(_loadFailed && (!list || list->CardCount() == 0));
}

// While the field has a query the list shows its results: the page's own id load is cancelled
// when they arrive, and the list starts again from the first id when the query is emptied.
void AddonsListPage::WireSearch(AddonsListPageElementsContainer& container) {
    SearchInputField* field = container.SearchInputField();
    if (!field) return;
    std::weak_ptr<AddonsListPage> weak = std::static_pointer_cast<AddonsListPage>(shared_from_this());
    _search = std::make_shared<SearchResultsController>(
        [weak]() -> AddonsListScrollRect* {
            auto self = weak.lock();
            AddonsListPageElementsContainer* c = self ? self->ElementsContainer() : nullptr;
            return c ? c->AddonsScrollRect() : nullptr;
        },
        container.SearchResults(),
        [weak] {
            if (auto self = weak.lock()) self->_load.Cancel();
        },
        [weak] {
            if (auto self = weak.lock()) {
                self->_dataGetter = std::make_shared<AddonsIdGetterFromDB>(self->_category);
                self->LoadNextAddonPageData();
            }
        });
    // Nothing matches: the empty state's button empties the field, which ends the search.
    if (engine::Button* clear = container.SearchResults().ClearSearchButton)
        clear->OnClick.Subscribe([searchField = engine::Ref<SearchInputField>(field)] {
            if (SearchInputField* alive = searchField.Get()) alive->Clear();
        });
    field->OnQueryChanged.Subscribe([weak](const std::string& query) {
        if (auto self = weak.lock(); self && self->_search) self->_search->Search(query);
    });
    // The field says so when search cannot work: its index was not prepared at start-up, or a
    // query of it failed.
    _search->OnUnavailable.Subscribe([searchField = engine::Ref<SearchInputField>(field)] {
        if (SearchInputField* alive = searchField.Get()) alive->ShowUnavailable();
    });
    if (!SearchIndexDataBase::Instance().IsOpen()) _search->MarkUnavailable();
}

void AddonsListPage::FocusSearch() {
    // Does nothing until the container exists, so a call made too early is lost, not remembered.
    if (AddonsListPageElementsContainer* container = ElementsContainer())
        if (SearchInputField* field = container->SearchInputField()) field->Focus();
}

void AddonsListPage::OnEscapePressed() {
    if (AddonsListPageElementsContainer* container = ElementsContainer())
        if (SearchInputField* field = container->SearchInputField(); field && field->HasQuery()) {
            // Returning here keeps the page open; the next press finds no query and falls through
            // to the base class.
            field->Clear();
            return;
        }
    PlainPage::OnEscapePressed();
}

void AddonsListPage::FillScrollRect() { LoadNextAddonPageData(); }

void AddonsListPage::LoadNextAddonPageData() {
    // The list raises the same request whichever source filled it; without this branch catalog ids
    // would be appended to the search results.
    if (_search && _search->IsSearching()) {
        _search->LoadNextPage();
        return;
    }
    // The list is looked up through the page instead of being captured, so a missing container
    // gives null, not a stale pointer.
    StartNextAddonsIdsLoad(_load, *this, _dataGetter, [](AddonsListPage& page) -> AddonsListScrollRect* {
        AddonsListPageElementsContainer* container = page.ElementsContainer();
        return container ? container->AddonsScrollRect() : nullptr;
    });
}

void AddonsListPage::ShowAddonPage(int addonId) { AddonPage::Open(addonId, MainPageStack()); }

void AddonsListPage::Dispose() {
    PlainPage::Dispose();
    _load.Cancel();
    if (_search) _search->Cancel();
}

}  // namespace app

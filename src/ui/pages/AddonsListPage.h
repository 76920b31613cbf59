#pragma once
// The add-ons list: a full-screen page with the lazily filled list of add-on cards of the whole
// catalog, or of one category. It hands the list the catalog's add-on ids five at a time -- the
// first page when FillScrollRect is called, each next one when the list asks for it -- and opens
// the add-on page of a tapped card.
//
// Id loads are runs of the page's PageWork (loads never overlap: the list asks again only after
// the previous ids arrived). Dispose cancels the running one, so ids that arrive after the page
// was closed change nothing. A failing id query is logged and reported; the list keeps what it
// has, and a list left without a single card says that the add-ons could not be read (its
// failed look, hidden again when ids arrive).
//
// Owned by std::shared_ptr, as every page.

#include <memory>
#include <optional>
#include <vector>

#include "base/PageWork.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/queries/AddonsIdGetterFromDB.h"
#include "ui/core/ICreation.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/UISimplePage.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/PlainPage.h"
#include "ui/pages/SearchInputField.h"
#include "ui/pages/SearchResultsController.h"

namespace app {

class AddonsListPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        AddonsListScrollRect* AddonsScrollRect = nullptr;
        app::SearchInputField* SearchInputField = nullptr;  // none: the page has no search
        SearchResultsController::Widgets SearchResults;
        engine::Text* FailedText = nullptr;  // hidden; shown when the list could read no add-on
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _backButton = widgets.BackButton;
        _addonsScrollRect = widgets.AddonsScrollRect;
        _searchInputField = widgets.SearchInputField;
        _searchResults = widgets.SearchResults;
        _failedText = widgets.FailedText;
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    AddonsListScrollRect* AddonsScrollRect() const { return _addonsScrollRect.Get(); }
    app::SearchInputField* SearchInputField() const { return _searchInputField.Get(); }
    const SearchResultsController::Widgets& SearchResults() const { return _searchResults; }
    engine::Text* FailedText() const { return _failedText.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<AddonsListScrollRect> _addonsScrollRect;
    engine::Ref<app::SearchInputField> _searchInputField;
    SearchResultsController::Widgets _searchResults;
    engine::Ref<engine::Text> _failedText;
};

class AddonsListPage : public PlainPage<AddonsListPageElementsContainer, AddonsListPage> {
public:
    // `category`: the category whose add-ons are listed; none lists the whole catalog.
    AddonsListPage(std::optional<int> category, SimplePageStack& mainPageStack);

    // Starts loading the first ids (fire-and-forget); the page is then shown with ShowLast.
    void FillScrollRect();
    // Whether an id load runs.
    bool IsLoading() const { return _load.IsRunning(); }
    // Gives the search field the keyboard focus (the main menu's search entry opens the page so);
    // a field of a search that is unavailable takes none.
    void FocusSearch();
    // The search of the page's field; null before the container is made or without a field.
    SearchResultsController* Search() const { return _search.get(); }

    // The back key and the back button first clear a search field with text, then close.
    void OnEscapePressed() override;

    void Dispose() override;

protected:
    void Wire(AddonsListPageElementsContainer& container) override;

private:
    // Fire-and-forget: the next ids, handed to the list unless cancelled meanwhile.
    void LoadNextAddonPageData();
    // Opens the add-on page of `addonId` over this one; failures are logged and reported, and
    // the user stays on the list.
    void ShowAddonPage(int addonId);
    void WireSearch(AddonsListPageElementsContainer& container);
    // Shows the failed look when the last load failed and the list holds no card; hides it
    // otherwise.
    void ShowFailedLookIfEmpty();

    // Shared with the running load, which must not outlive it.
    std::shared_ptr<AddonsIdGetterFromDB> _dataGetter;
    std::optional<int> _category;
    std::shared_ptr<SearchResultsController> _search;
    PageWork _load;  // the id loads'
    bool _loadFailed = false;  // the last id load failed
};

}  // namespace app

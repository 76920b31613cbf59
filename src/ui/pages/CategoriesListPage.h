#pragma once
// The categories list: a full-screen page with a row of category cards on top -- the direct
// subcategories of a parent category, or every category of the catalog without one -- and below
// it the add-ons list of the category chosen in the row. When the cards arrive the first one is
// chosen; choosing another replaces the add-ons list, which then pages from its first ids with
// a fresh query. A tap on an add-on card opens the add-on page.
//
// Loads: the categories load and the add-ons id loads are runs of two PageWorks. Choosing a
// category cancels the id load of the previous one, so ids still arriving for it are dropped.
// Dispose cancels both and gives the category cards back to their pool before destroying the
// container, so nothing that arrives after the page was closed changes anything. A failing
// categories query leaves both lists empty and is logged and reported.
//
// No entry of the app opens this page; whoever adds one opens it like any full-screen page:
// construct, FillCategoryScrollRect(), ShowLast.
//
// Owned by std::shared_ptr, as every page.

#include <memory>
#include <optional>

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "store/queries/AddonsIdGetterFromDB.h"
#include "store/queries/CategoriesIdGetterFromDB.h"
#include "ui/core/ICreation.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/UISimplePage.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/CategoriesListDynamicScrollRect.h"
#include "ui/pages/PlainPage.h"

namespace app {

class CategoriesListPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        CategoriesListDynamicScrollRect* CategoriesScrollRect = nullptr;
        AddonsListScrollRect* AddonsScrollRect = nullptr;
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _backButton = widgets.BackButton;
        _categoriesScrollRect = widgets.CategoriesScrollRect;
        _addonsScrollRect = widgets.AddonsScrollRect;
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    CategoriesListDynamicScrollRect* CategoriesScrollRect() const { return _categoriesScrollRect.Get(); }
    AddonsListScrollRect* AddonsScrollRect() const { return _addonsScrollRect.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<CategoriesListDynamicScrollRect> _categoriesScrollRect;
    engine::Ref<AddonsListScrollRect> _addonsScrollRect;
};

class CategoriesListPage : public PlainPage<CategoriesListPageElementsContainer, CategoriesListPage> {
public:
    // `parentCategory`: the category whose direct subcategories are listed; none lists every
    // category of the catalog.
    CategoriesListPage(std::optional<int> parentCategory, SimplePageStack& mainPageStack);

    // Starts loading the categories (fire-and-forget); the page is then shown with ShowLast.
    void FillCategoryScrollRect();

    // Whether the categories load, or an add-ons id load, runs.
    bool IsLoadingCategories() const { return _categoriesLoad.IsRunning(); }
    bool IsLoadingAddons() const { return _addonsLoad.IsRunning(); }

    void Dispose() override;

protected:
    void Wire(CategoriesListPageElementsContainer& container) override;
    void ReleaseContainer(CategoriesListPageElementsContainer& container) override;

private:
    static engine::Task<> FillCategoryScrollRectAsync(WorkOwner<std::weak_ptr<CategoriesListPage>> owner);
    // A category card was switched on: the add-ons list starts again for `categoryId`. Failures
    // are logged and reported; the page stays usable.
    void ShowAddonsList(int categoryId);
    // Fire-and-forget: the next ids of the chosen category, unless it was replaced meanwhile.
    void LoadNextAddonPageData();
    void ShowAddonPage(int addonId);

    CategoriesIdGetterFromDB _categoriesIdGetter;
    PageWork _categoriesLoad;
    PageWork _addonsLoad;  // the chosen category's id loads
    // The chosen category's query, replaced at each choice; null before the first. Shared with
    // the running load, which must not outlive it.
    std::shared_ptr<AddonsIdGetterFromDB> _addonsIdDataGetter;
};

}  // namespace app

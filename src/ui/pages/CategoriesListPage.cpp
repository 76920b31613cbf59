/*
 * Joins a row of category cards to a list of add-ons through two independent loads.
 * FillCategoryScrollRect reads the category ids and hands them to the row; a card switched on
 * there comes back as OnCardClick, which makes ShowAddonsList replace the id query and ask it for
 * its first ids. The add-ons list then asks for more through LoadNextAddonPageData, on the same
 * query. Wire has to subscribe before the ids arrive, because AddCards raises the first click
 * itself.
 */
#include "ui/pages/CategoriesListPage.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsIdsLoad.h"
#include "ui/pages/PageButtonWiring.h"

namespace app {

CategoriesListPage::CategoriesListPage(std::optional<int> parentCategory, SimplePageStack& mainPageStack)
    : PlainPage(mainPageStack), _categoriesIdGetter(parentCategory) {}

void CategoriesListPage::Wire(CategoriesListPageElementsContainer& container) {
    pagebuttons::EscapeOnClick(*this, container.BackButton());
    if (auto* categories = container.CategoriesScrollRect()) {
        // Held weakly, so the subscription kept by the row does not keep the page alive; a click
        // that comes after the page is gone does nothing.
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        categories->OnCardClick.Subscribe([weak](int categoryId) {
            if (auto self = std::static_pointer_cast<CategoriesListPage>(weak.lock())) self->ShowAddonsList(categoryId);
        });
    }
    WireAddonsList(*this, container.AddonsScrollRect(), &CategoriesListPage::ShowAddonPage,
                   &CategoriesListPage::LoadNextAddonPageData);
}

void CategoriesListPage::FillCategoryScrollRect() {
    _categoriesLoad.Run(
        std::weak_ptr<CategoriesListPage>(std::static_pointer_cast<CategoriesListPage>(shared_from_this())),
        &CategoriesListPage::FillCategoryScrollRectAsync);
}

engine::Task<> CategoriesListPage::FillCategoryScrollRectAsync(WorkOwner<std::weak_ptr<CategoriesListPage>> owner) {
    // The query object is the page's: the page stays alive until the query ends.
    std::vector<int> ids;
    {
        // This strong reference ends with the inner block. If it was the last one, the page is
        // gone by the next Get and the ids are dropped.
        std::shared_ptr<CategoriesListPage> self = owner.Get();
        engine::Task<std::vector<int>> query = self->_categoriesIdGetter.GetCategoriesId(owner.Token());
        ids = co_await query;
    }
    // AddCards switches the first card on, so ShowAddonsList already runs inside this call.
    if (std::shared_ptr<CategoriesListPage> self = owner.Get())
        if (CategoriesListPageElementsContainer* container = self->ElementsContainer())
            if (CategoriesListDynamicScrollRect* categories = container->CategoriesScrollRect())
                categories->AddCards(ids);
}

void CategoriesListPage::ShowAddonsList(int categoryId) {
    try {
        // The order matters: the old load is stopped before the list is emptied, or its ids could
        // land among the new category's cards. The new query is in place before the load that
        // reads it starts.
        _addonsLoad.Cancel();
        if (CategoriesListPageElementsContainer* container = ElementsContainer())
            if (AddonsListScrollRect* list = container->AddonsScrollRect()) list->ToBaseState();
        _addonsIdDataGetter = std::make_shared<AddonsIdGetterFromDB>(categoryId);
        LoadNextAddonPageData();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
}

// Serves both the first ids of a category and each later request of the list; the query object,
// not the page, carries the position between calls.
void CategoriesListPage::LoadNextAddonPageData() {
    if (!_addonsIdDataGetter) return;
    StartNextAddonsIdsLoad(_addonsLoad, *this, _addonsIdDataGetter,
                           [](CategoriesListPage& page) -> AddonsListScrollRect* {
                               // The list is looked up through the page when it is needed, so a
                               // container that is gone gives null instead of a stale pointer.
                               CategoriesListPageElementsContainer* container = page.ElementsContainer();
                               return container ? container->AddonsScrollRect() : nullptr;
                           });
}

void CategoriesListPage::ShowAddonPage(int addonId) { AddonPage::Open(addonId, MainPageStack()); }

void CategoriesListPage::Dispose() {
    PlainPage::Dispose();
    _categoriesLoad.Cancel();
    _addonsLoad.Cancel();
}

// The category cards go back to their pool before the row is destroyed with the container.
void CategoriesListPage::ReleaseContainer(CategoriesListPageElementsContainer& container) {
    if (CategoriesListDynamicScrollRect* categories = container.CategoriesScrollRect()) categories->ClearCardsInUse();
    PlainPage::ReleaseContainer(container);
}

}  // namespace app

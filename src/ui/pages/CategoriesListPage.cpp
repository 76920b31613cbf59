#include "ui/pages/CategoriesListPage.h"

#include <exception>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Log.h"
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
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        categories->OnCardClick.Subscribe([weak](int categoryId) {
            if (auto self = std::static_pointer_cast<CategoriesListPage>(weak.lock())) self->ShowAddonsList(categoryId);
        });
    }
    WireAddonsList(*this, container.AddonsScrollRect(), &CategoriesListPage::ShowAddonPage,
                   &CategoriesListPage::LoadNextAddonPageData);
}

void CategoriesListPage::FillCategoryScrollRect() {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _categoryCancellationToken = source;
    engine::FireAndForget(FillCategoryScrollRectAsync(
        std::static_pointer_cast<CategoriesListPage>(shared_from_this()), std::move(source)));
}

engine::Task<> CategoriesListPage::FillCategoryScrollRectAsync(std::shared_ptr<CategoriesListPage> self,
                                                               std::shared_ptr<engine::CancellationTokenSource> source) {
    std::exception_ptr failure;
    try {
        engine::Task<std::vector<int>> query = self->_categoriesIdGetter.GetCategoriesId(source->Token());
        std::vector<int> ids = co_await query;
        if (!source->IsCancellationRequested())
            if (CategoriesListPageElementsContainer* container = self->ElementsContainer())
                if (CategoriesListDynamicScrollRect* categories = container->CategoriesScrollRect())
                    categories->AddCards(ids);
    } catch (const engine::OperationCanceled&) {
        // Closed meanwhile: no cards to make.
    } catch (...) {
        failure = std::current_exception();
    }
    if (self->_categoryCancellationToken == source) self->_categoryCancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

void CategoriesListPage::ShowAddonsList(int categoryId) {
    try {
        if (_addonsCancellationToken) _addonsCancellationToken->Cancel();
        if (CategoriesListPageElementsContainer* container = ElementsContainer())
            if (AddonsListScrollRect* list = container->AddonsScrollRect()) list->ToBaseState();
        _addonsIdDataGetter = std::make_shared<AddonsIdGetterFromDB>(categoryId);
        LoadNextAddonPageData();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
}

void CategoriesListPage::LoadNextAddonPageData() {
    if (!_addonsIdDataGetter) return;
    // The page stays alive until the load ends, with its container.
    auto self = std::static_pointer_cast<CategoriesListPage>(shared_from_this());
    StartNextAddonsIdsLoad(self, _addonsIdDataGetter, _addonsCancellationToken,
                           [page = self.get()]() -> AddonsListScrollRect* {
                               CategoriesListPageElementsContainer* container = page->ElementsContainer();
                               return container ? container->AddonsScrollRect() : nullptr;
                           });
}

void CategoriesListPage::ShowAddonPage(int addonId) { AddonPage::Open(addonId, MainPageStack()); }

void CategoriesListPage::Dispose() {
    PlainPage::Dispose();
    if (_categoryCancellationToken) _categoryCancellationToken->Cancel();
    if (_addonsCancellationToken) _addonsCancellationToken->Cancel();
}

// The category cards go back to their pool before the row is destroyed with the container.
void CategoriesListPage::ReleaseContainer(CategoriesListPageElementsContainer& container) {
    if (CategoriesListDynamicScrollRect* categories = container.CategoriesScrollRect()) categories->ClearCardsInUse();
    PlainPage::ReleaseContainer(container);
}

}  // namespace app

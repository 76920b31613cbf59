#include "ui/pages/AddonsListPage.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace app {

AddonsListPage::AddonsListPage(std::optional<int> category, SimplePageStack& mainPageStack)
    : UISimplePage(mainPageStack), _dataGetter(category) {}

AddonsListPageElementsContainer* AddonsListPage::ElementsContainer() {
    if (IsDisposed()) return nullptr;
    if (auto* existing = _elementsContainer.Get()) return existing;
    if (!Creator) return nullptr;
    auto& container = Creator->Create();
    _elementsContainer = &container;
    // Handlers hold the page weakly: the container can outlive the page by the rest of a frame.
    std::weak_ptr<UIBasePage> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<AddonsListPage>(weak.lock()); };
    if (auto* back = container.BackButton())
        back->OnClick.Subscribe([page] {
            if (auto self = page()) self->OnEscapePressed();
        });
    if (auto* list = container.AddonsScrollRect()) {
        list->OnCardClick.Subscribe([page](int addonId) {
            if (auto self = page()) self->ShowAddonPage(addonId);
        });
        list->OnAllAddonsIdAdded.Subscribe([page] {
            if (auto self = page()) self->LoadNextAddonPageData();
        });
    }
    return &container;
}

void AddonsListPage::FillScrollRect() { LoadNextAddonPageData(); }

void AddonsListPage::LoadNextAddonPageData() {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cancellationToken = source;
    engine::FireAndForget(
        LoadNextAddonPageDataAsync(std::static_pointer_cast<AddonsListPage>(shared_from_this()), std::move(source)));
}

// The page stays alive until the query ends: the query object it owns continues after the ids
// already loaded and must outlive each call.
engine::Task<> AddonsListPage::LoadNextAddonPageDataAsync(std::shared_ptr<AddonsListPage> self,
                                                          std::shared_ptr<engine::CancellationTokenSource> source) {
    std::exception_ptr failure;
    try {
        engine::Task<std::vector<int>> query = self->_dataGetter.LoadNextAddonsPageData(source->Token());
        std::vector<int> ids = co_await query;
        if (!source->IsCancellationRequested())
            if (AddonsListPageElementsContainer* container = self->ElementsContainer())
                if (AddonsListScrollRect* list = container->AddonsScrollRect()) list->AddAddons(ids);
    } catch (const engine::OperationCanceled&) {
        // Closed meanwhile: nothing to add.
    } catch (...) {
        failure = std::current_exception();
    }
    if (self->_cancellationToken == source) self->_cancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

void AddonsListPage::ShowAddonPage(int addonId) {
    AddonPage::Open(addonId, MainPageStack());
}

void AddonsListPage::Dispose() {
    UISimplePage::Dispose();
    if (_cancellationToken) _cancellationToken->Cancel();
    if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
}

}  // namespace app

#include "ui/pages/AddonPage.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "localization/LocalizedFromDBText.h"
#include "ui/core/SimplePageStack.h"
#include "store/queries/AddonDataGetterFromDB.h"
#include "ui/pages/ImagesScrollRect.h"

namespace app {

AddonPageElementsContainer* AddonPage::ElementsContainer() {
    if (IsDisposed()) return nullptr;
    if (auto* existing = _elementsContainer.Get()) return existing;
    if (!Creator) return nullptr;
    auto& container = Creator->Create();
    _elementsContainer = &container;
    if (auto* back = container.BackButton()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        back->OnClick.Subscribe([weak] {
            if (auto self = weak.lock()) self->OnEscapePressed();
        });
    }
    return &container;
}

void AddonPage::Open(int addonId, SimplePageStack& stack) {
    try {
        auto page = std::make_shared<AddonPage>(addonId, stack);
        page->LoadAndSetAddonData();
        stack.ShowLast(page);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
}

void AddonPage::LoadAndSetAddonData() {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cancellationToken = source;
    engine::FireAndForget(
        LoadAndSetAddonDataAsync(std::static_pointer_cast<AddonPage>(shared_from_this()), std::move(source)));
}

engine::Task<> AddonPage::LoadAndSetAddonDataAsync(std::shared_ptr<AddonPage> self,
                                                   std::shared_ptr<engine::CancellationTokenSource> source) {
    std::exception_ptr failure;
    try {
        engine::Task<AddonData> query = AddonDataGetterFromDB().GetAddonData(self->_addonId, source->Token());
        AddonData data = co_await query;
        AddonPageElementsContainer* container = source->IsCancellationRequested() ? nullptr : self->ElementsContainer();
        if (container) {
            if (auto* header = container->HeaderText()) header->SetLocalizationId(data.AddonNameLocalizationId);
            if (auto* description = container->DescriptionText())
                description->SetLocalizationId(data.DescriptionLocalizationId);
            if (auto* images = container->ImagesScrollRect()) images->LoadImages(std::move(data.ImageKeys));
        }
    } catch (const engine::OperationCanceled&) {
        // Closed meanwhile.
    } catch (...) {
        failure = std::current_exception();
    }
    if (self->_cancellationToken == source) self->_cancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

void AddonPage::Dispose() {
    UISimplePage::Dispose();
    if (_cancellationToken) _cancellationToken->Cancel();
    if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
}

}  // namespace app

/*
 * Ties one category id to a pooled container for as long as the card needs it. The constructor
 * borrows the container and listens to its toggle, a separate load fills in name and picture, and
 * Dispose hands the container back. The other methods reach the container through
 * _elementsContainer and cope with it being null, so they can still be called after Dispose.
 */
#include "ui/pages/CategoriesListCard.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "store/queries/CategoryDataGetterFromDB.h"

namespace app {

CategoriesListCard::CategoriesListCard(int categoryId, engine::ToggleGroup* toggleGroup) : _categoryId(categoryId) {
    // Checked before anything is borrowed, so a throw leaves no container to give back.
    if (!Pool)
        throw engine::InvalidOperationException(
            "CategoriesListCard: no category card pool in the scene (CategoriesListCardPool)");
    CategoriesListCardElementsContainer& container = Pool->GetFree();
    _elementsContainer = &container;
    // The container drops every listener and leaves the group when it is reset, before anyone
    // else can borrow it.
    if (engine::Toggle* toggle = container.OnCardButtonToggle()) {
        // Captures a raw this, so the subscription must not outlive the card; resetting the
        // container in Dispose is what ends it.
        toggle->OnValueChanged.Subscribe([this](bool isOn) { OnCardClick(isOn); });
        toggle->SetGroup(toggleGroup);
    }
}

CategoriesListCard::~CategoriesListCard() = default;

engine::RectTransform* CategoriesListCard::Transform() const {
    CategoriesListCardElementsContainer* container = _elementsContainer.Get();
    return container ? &engine::RectTransform::Of(container->GetGameObject()) : nullptr;
}

bool CategoriesListCard::IsOn() const {
    CategoriesListCardElementsContainer* container = _elementsContainer.Get();
    engine::Toggle* toggle = container ? container->OnCardButtonToggle() : nullptr;
    return toggle && toggle->IsOn();
}

void CategoriesListCard::SetIsOn(bool value) {
    CategoriesListCardElementsContainer* container = _elementsContainer.Get();
    if (engine::Toggle* toggle = container ? container->OnCardButtonToggle() : nullptr) toggle->SetIsOn(value);
}

void CategoriesListCard::OnCardClick(bool isOn) {
    // Moving from card 3 to card 7 changes both toggles, but only 7 is reported because the one
    // going off is dropped here.
    if (isOn) OnCardClickEvent.Invoke(_categoryId);
}

void CategoriesListCard::LoadAndSetPreviewAddonData() {
    // weak_from_this needs a shared_ptr owner, so this cannot be called from the constructor. The
    // weak pointer lets the card go while its query is still running.
    _load.Run(weak_from_this(), &CategoriesListCard::LoadAsync, _categoryId);
}

engine::Task<> CategoriesListCard::LoadAsync(WorkOwner<std::weak_ptr<CategoriesListCard>> owner, int categoryId) {
    engine::Task<CategoryData> query = CategoryDataGetterFromDB().GetCategoryData(categoryId, owner.Token());
    CategoryData data = co_await query;
    // The card may have been destroyed or disposed during the await, so it and its container are
    // fetched only now and both checked.
    std::shared_ptr<CategoriesListCard> card = owner.Get();
    CategoriesListCardElementsContainer* container = card ? card->ElementsContainer() : nullptr;
    if (!container) co_return;
    if (auto* name = container->CategoryNameText()) name->SetLocalizationId(data.CategoryNameLocalizationId);
    // The picture key is optional; without one the name is still set and the preview is left as it
    // was.
    if (auto* preview = container->PreviewImage(); preview && data.PreviewImageKey)
        preview->Load(*data.PreviewImageKey);
}

void CategoriesListCard::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    // Cancelled before the container goes back, since by then another card may borrow it and must
    // not receive this category's data.
    _load.Cancel();
    CategoriesListCardElementsContainer* container = _elementsContainer.Get();
    _elementsContainer = nullptr;
    // A card destroyed with its list has nothing to give back.
    if (container && !container->GetGameObject().IsDestroyed()) container->SetFree();
}

}  // namespace app

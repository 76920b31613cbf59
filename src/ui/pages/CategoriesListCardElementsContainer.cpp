/*
 * Resets a pooled category card and returns it to the pool that lent it. Each widget is checked
 * for null on its own, so a card lacking one still has the others reset.
 */
#include "ui/pages/CategoriesListCardElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "ui/core/ElementsPool.h"

namespace app {

CategoriesListCardElementsContainer::CategoriesListCardElementsContainer(const Widgets& widgets)
    : _categoryNameText(widgets.CategoryNameText),
      _previewImage(widgets.PreviewImage),
      _onCardButtonToggle(widgets.OnCardButtonToggle) {}

void CategoriesListCardElementsContainer::Awake() {
    // The same id that ToBaseState sets, so a new card and a reused one both begin without a name.
    if (auto* name = CategoryNameText()) name->SetLocalizationId(-1);
}

void CategoriesListCardElementsContainer::ToBaseState() {
    if (auto* toggle = OnCardButtonToggle()) {
        toggle->OnValueChanged.RemoveAllListeners();
        toggle->SetGroup(nullptr);
        toggle->SetIsOn(false);
    }
    if (auto* name = CategoryNameText()) name->SetLocalizationId(-1);
    if (auto* preview = PreviewImage()) {
        preview->SetLoadingState();
        preview->Cancel();
    }
}

void CategoriesListCardElementsContainer::SetFree() {
    ToBaseState();
    // Last, because the reset must be complete before the pool can lend the card again.
    GiveBack(*this, _pool);
}

}  // namespace app

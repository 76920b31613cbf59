/*
 * Builds the row's cards from category ids, keeps them in display order and passes their clicks on
 * through OnCardClick. Awake has to run before AddCards, or the cards find no scroll view and are
 * not moved under its content.
 */
#include "ui/pages/CategoriesListDynamicScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/pages/CategoriesListCard.h"

namespace app {

CategoriesListDynamicScrollRect::CategoriesListDynamicScrollRect(engine::ToggleGroup* toggleGroup)
    : _toggleGroup(toggleGroup) {}

void CategoriesListDynamicScrollRect::Awake() { _scrollRect = GetGameObject().GetComponent<engine::ScrollRect>(); }

void CategoriesListDynamicScrollRect::AddCards(const std::vector<int>& categories) {
    for (int id : categories) AddCard(id);
    // A further call appends, yet front() stays the oldest card: ids {4, 9} and then {2} switch on
    // card 4 both times.
    if (!_cardsInUse.empty()) _cardsInUse.front()->SetIsOn(true);
}

void CategoriesListDynamicScrollRect::AddCard(int categoryId) {
    auto card = std::make_shared<CategoriesListCard>(categoryId, ToggleGroup());
    engine::ScrollRect* scroll = ScrollRect();
    if (engine::RectTransform* rect = card->Transform(); rect && scroll && scroll->Content())
        rect->SetParent(scroll->Content(), engine::ParentPlacement::KeepLocal);
    card->LoadAndSetPreviewAddonData();
    // Bound before AddCards switches the first card on, so that first choice is forwarded too.
    card->OnCardClickEvent.Subscribe([this](int id) { OnCardClick.Invoke(id); });
    _cardsInUse.push_back(std::move(card));
}

void CategoriesListDynamicScrollRect::ClearCardsInUse() {
    for (const auto& card : _cardsInUse) card->Dispose();
    _cardsInUse.clear();
}

}  // namespace app

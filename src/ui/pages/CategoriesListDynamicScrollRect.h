#pragma once
// CategoriesListDynamicScrollRect: the row of category cards of a categories list. It sits on the
// object of the row's scroll view; its toggle group, set on the template, makes the cards
// mutually exclusive.
//
// All cards are made at once when their ids arrive (AddCards), in order, under the scroll view's
// content; then the first is switched on, which raises its click: the first category is chosen
// as soon as the cards exist. A card switched on raises OnCardClick with its category; one
// switched off because another went on raises nothing.
//
// The cards live until the component is destroyed (with its page's container). The engine
// destroys children before their parents, so a card still under the row when the component goes
// is destroyed with it; its page therefore gives the cards back to the pool (ClearCardsInUse)
// just before it destroys its container, and the component's own last step does the same for
// whatever is left that is not being destroyed.
//
// Main thread only.

#include <list>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
class ToggleGroup;
}  // namespace engine

namespace app {

class CategoriesListCard;

class CategoriesListDynamicScrollRect : public engine::Component {
public:
    // `toggleGroup`: the group of the cards (set in the editor); none leaves them independent.
    explicit CategoriesListDynamicScrollRect(engine::ToggleGroup* toggleGroup = nullptr);

    // The chosen category's id.
    engine::Event<int> OnCardClick;

    // Makes one card per id, in order, and switches the first one on.
    void AddCards(const std::vector<int>& categories);

    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    engine::ToggleGroup* ToggleGroup() const { return _toggleGroup.Get(); }
    const std::list<std::shared_ptr<CategoriesListCard>>& CardsInUse() const { return _cardsInUse; }

    // Every card back to the pool, in display order (cards being destroyed go with the scene).
    void ClearCardsInUse();

    // Finds the scroll view on the same object.
    void Awake() override;
    void OnDestroy() override { OnDestroyed(); }

protected:
    // The step run when the component is destroyed: ClearCardsInUse.
    virtual void OnDestroyed() { ClearCardsInUse(); }

    std::list<std::shared_ptr<CategoriesListCard>> _cardsInUse;

private:
    void AddCard(int categoryId);

    engine::Ref<engine::ToggleGroup> _toggleGroup;
    engine::Ref<engine::ScrollRect> _scrollRect;
};

}  // namespace app

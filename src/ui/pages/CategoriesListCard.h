#pragma once
// CategoriesListCard: one category shown in the row of a categories list -- the category's id and
// a card container borrowed from the category card pool for the card's life. The card's toggle
// belongs to the list's toggle group, so at most one card is on.
//
// States:
//   Constructed  a container borrowed (active, empty, off), its toggle wired and in the group
//   Loading      LoadAndSetPreviewAddonData running: the category query for the name and picture
//   Filled       the name shows in the selected language, the picture loads on its own
//   Disposed     the load cancelled, the container reset and given back to the pool
// Switching the toggle on raises OnCardClickEvent; switching it off (another card went on)
// raises nothing. A failing category query leaves the card without a name and with its picture
// in the loading state.
//
// Owned by std::shared_ptr (the list holds its cards that way). Main thread only.

#include <memory>

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/core/IPool.h"
#include "ui/pages/CategoriesListCardElementsContainer.h"

namespace engine {
class RectTransform;
class ToggleGroup;
}  // namespace engine

namespace app {

class CategoriesListCard : public std::enable_shared_from_this<CategoriesListCard> {
public:
    // The category card pool; stored by CategoriesListCardPool when it is created.
    static inline IPool<CategoriesListCardElementsContainer>* Pool = nullptr;

    // Borrows a container from Pool (throws InvalidOperationException when there is none) and
    // puts its toggle into `toggleGroup` (none: the card is on its own).
    CategoriesListCard(int categoryId, engine::ToggleGroup* toggleGroup);
    ~CategoriesListCard();
    CategoriesListCard(const CategoriesListCard&) = delete;
    CategoriesListCard& operator=(const CategoriesListCard&) = delete;

    int CategoryId() const { return _categoryId; }
    // The container's rectangle; null once the container was destroyed or given back.
    engine::RectTransform* Transform() const;
    CategoriesListCardElementsContainer* ElementsContainer() const { return _elementsContainer.Get(); }

    // The card's toggle; false without one. Switching it on raises OnCardClickEvent, unless it
    // was on already.
    bool IsOn() const;
    void SetIsOn(bool value);

    // Starts reading the category's name and picture (fire-and-forget); returns at once.
    void LoadAndSetPreviewAddonData();

    // Raised with CategoryId when the card is switched on.
    engine::Event<int> OnCardClickEvent;

    // Cancels the load and gives the container back to the pool. Once only.
    void Dispose();

private:
    static engine::Task<> LoadAsync(WorkOwner<std::weak_ptr<CategoriesListCard>> owner, int categoryId);
    void OnCardClick(bool isOn);

    int _categoryId;
    engine::Ref<CategoriesListCardElementsContainer> _elementsContainer;
    PageWork _load;  // the card query's
    bool _isDisposed = false;
};

}  // namespace app

#pragma once
// AddonsListCard: one add-on shown in a list -- the add-on's id and a card container borrowed
// from the card pool for the card's life. Shared by the add-ons, categories and favourites lists.
//
// States:
//   Constructed  a container borrowed (active, empty), its button wired to OnCardClick
//   Loading      LoadPreviewAddonData running: the card query for the name id and the preview key
//   Filled       the name shows in the selected language, the picture loads on its own; the
//                "sent" mark follows the history of what was sent
//   Disposed     the load cancelled, the container reset and given back to the pool
// A failing card query leaves the card without a name and with its picture in the loading
// state, and is logged and reported. A card destroyed with its list (the page closed) drops a late query result without
// touching any widget.
//
// Owned by std::shared_ptr (the list holds its cards that way). Main thread only.

#include <memory>

#include "base/PageWork.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/core/IPool.h"
#include "ui/pages/AddonsListCardElementsContainer.h"

namespace engine {
class RectTransform;
}

namespace app {

class AddonsListCard : public std::enable_shared_from_this<AddonsListCard> {
public:
    // The card pool; stored by AddonsListCardPool when it is created.
    static inline IPool<AddonsListCardElementsContainer>* Pool = nullptr;

    // Borrows a container from Pool (throws InvalidOperationException when there is none).
    explicit AddonsListCard(int addonId);
    ~AddonsListCard();
    AddonsListCard(const AddonsListCard&) = delete;
    AddonsListCard& operator=(const AddonsListCard&) = delete;

    int AddonId() const { return _addonId; }
    // The container's rectangle; null once the container was destroyed.
    engine::RectTransform* Transform() const;
    AddonsListCardElementsContainer* ElementsContainer() const { return _elementsContainer.Get(); }

    // Reads the card's data and shows it. The task completes when the data has been applied, or
    // the load was cancelled (quietly) or failed (logged and reported); it never fails itself.
    engine::Task<> LoadPreviewAddonData();

    // Raised with AddonId when the card is tapped, after the interstitial draw.
    engine::Event<int> OnCardClickEvent;

    // Cancels the load and gives the container back to the pool. Once only.
    void Dispose();
    // Reads the card's "Sent" mark from the saved history again and shows it (its list asks,
    // when the history of the card's add-on changed).
    void ShowSentMark();

private:
    static engine::Task<> LoadPreviewAddonDataAsync(WorkOwner<std::weak_ptr<AddonsListCard>> owner, int addonId);
    static engine::Task<> ShowSentMarkAsync(WorkOwner<std::weak_ptr<AddonsListCard>> owner, int addonId);
    void OnCardClick();

    int _addonId;
    engine::Ref<AddonsListCardElementsContainer> _elementsContainer;
    PageWork _load;  // the card query's
    PageWork _mark;  // the "sent" mark's, again after each change of the history
    bool _isDisposed = false;
};

}  // namespace app

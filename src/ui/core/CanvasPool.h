#pragma once
// CanvasPool: lends canvases to full-screen page containers so that the page shown last is
// drawn on top. The sorting orders in use are kept in a sorted set: a lent canvas gets the
// largest order in use plus one (1 when none is in use), so the orders of pages still open never
// change and a page opened while another is still fading out is drawn above it. Given-back
// canvases are reused oldest first; they keep their old order until lent again.
//
// The creator is looked up on this object at the first need, so the pool and the creator may be
// added in either order. The canvas template carries an engine Canvas next to its CanvasObject:
// the order lives there.

#include <list>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/core/CanvasObject.h"
#include "ui/core/ICreation.h"
#include "ui/core/IPool.h"

namespace app {

class CanvasPool : public engine::Component, public IPool<CanvasObject> {
public:
    ICreation<CanvasObject>* Creator() override;
    void SetCreator(ICreation<CanvasObject>* creator) override { _creator = creator; }

    // A free canvas (the oldest given back, else a new one from the creator) with the order
    // above every order in use. Its active state is left as it is. Throws
    // InvalidOperationException when a new canvas is needed and there is no creator.
    CanvasObject& GetFree() override;
    // Takes the canvas back: it is appended to the free list and its order leaves the set. The
    // canvas stays active and where it is. Giving back a free canvas again does nothing.
    void SetFree(CanvasObject& toSetFree) override;

    // The orders of the canvases lent out, ascending.
    const std::set<int>& SortingOrders() const { return _sortingOrders; }
    size_t FreeCount() const { return _freeCanvases.size(); }

    // Stores this pool in CanvasForPage::Pool; OnDestroy clears it again.
    void Awake() override;
    void OnDestroy() override;

private:
    std::list<engine::Ref<CanvasObject>> _freeCanvases;
    std::set<int> _sortingOrders;
    ICreation<CanvasObject>* _creator = nullptr;
};

}  // namespace app

/*
 * Lends canvases from a free list, falling back to the creator, and stacks them by sorting order.
 * GetFree adds an order to the set and SetFree removes it, so the set's largest value is the
 * topmost canvas in use.
 */
#include "ui/core/CanvasPool.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/core/CanvasForPage.h"

namespace app {

void CanvasPool::Awake() { CanvasForPage::Pool = this; }

void CanvasPool::OnDestroy() {
    // Another pool may have registered itself since; its registration is left alone.
    if (CanvasForPage::Pool == this) CanvasForPage::Pool = nullptr;
}

ICreation<CanvasObject>* CanvasPool::Creator() {
    if (!_creator) _creator = GetGameObject().GetComponent<ICreation<CanvasObject>>();
    return _creator;
}

CanvasObject& CanvasPool::GetFree() {
    CanvasObject* canvas = nullptr;
    // A free canvas destroyed from outside (a scene being torn down) is skipped.
    while (!canvas && !_freeCanvases.empty()) {
        canvas = _freeCanvases.front().Get();
        _freeCanvases.pop_front();
    }
    if (!canvas) {
        ICreation<CanvasObject>* creator = Creator();
        if (!creator)
            throw engine::InvalidOperationException("CanvasPool on '" + GetGameObject().Name() +
                                                    "' has no free canvas and no CanvasCreator next to it");
        canvas = &creator->Create();
    }
    // With orders 1 and 3 lent out the next is 4, not the gap at 2, which would lie below an open
    // page.
    const int order = _sortingOrders.empty() ? 1 : *_sortingOrders.rbegin() + 1;
    if (auto* widget = canvas->Canvas()) widget->SetSortingOrder(order);
    _sortingOrders.insert(order);
    return *canvas;
}

void CanvasPool::SetFree(CanvasObject& toSetFree) {
    // A second return must stop here: the canvas would be lent to two pages, and its old order may
    // by now belong to another canvas.
    for (const auto& free : _freeCanvases)
        if (free.Get() == &toSetFree) return;
    _freeCanvases.emplace_back(toSetFree);
    if (auto* widget = toSetFree.Canvas()) _sortingOrders.erase(widget->SortingOrder());
}

}  // namespace app

/*
 * Ties one pooled canvas to the lifetime of this object: the constructor borrows it, and the first
 * Dispose, explicit or from the destructor, returns it.
 */
#include "ui/core/CanvasForPage.h"

#include "engine/core/Exceptions.h"
#include "ui/core/CanvasObject.h"

namespace app {

CanvasForPage::CanvasForPage() {
    if (!Pool)
        throw engine::InvalidOperationException(
            "No canvas pool: the scene needs a CanvasPool with its CanvasCreator before a page is opened");
    _canvas = &Pool->GetFree();
}

CanvasForPage::~CanvasForPage() { Dispose(); }

CanvasObject* CanvasForPage::Canvas() const { return _isDisposed ? nullptr : _canvas.Get(); }

void CanvasForPage::Dispose() {
    if (_isDisposed) return;
    // Set before the pool is called, so a nested Dispose returns at once.
    _isDisposed = true;
    if (auto* canvas = _canvas.Get(); canvas && Pool) Pool->SetFree(*canvas);
}

}  // namespace app

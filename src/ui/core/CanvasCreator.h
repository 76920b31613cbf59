#pragma once
// CanvasCreator: makes the canvases the canvas pool lends, by cloning the canvas template. Each
// clone is a root object of the scene whose root canvas covers the logical screen; the clone
// learns the pool it belongs to.
//
// The pool is looked up on this object at the first need, so the creator and the pool may be
// added in either order.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "ui/core/CanvasObject.h"
#include "ui/core/ICreation.h"
#include "ui/core/IPool.h"

namespace app {

class CanvasCreator : public engine::Component, public ICreation<CanvasObject> {
public:
    CanvasCreator() = default;
    explicit CanvasCreator(engine::Template<CanvasObject> made) : canvasTemplate(std::move(made)) {}

    // The canvas template, set in the editor: a root object with a Canvas and a CanvasObject.
    const engine::Template<CanvasObject>& CanvasTemplate() const { return canvasTemplate; }
    void SetCanvasTemplate(engine::Template<CanvasObject> value) { canvasTemplate = std::move(value); }

    IPool<CanvasObject>* Pool() override;
    void SetPool(IPool<CanvasObject>* pool) override { _pool = pool; }

    // Clones the template at the scene root and gives the clone this creator's pool. Throws
    // InvalidOperationException when no template was set.
    CanvasObject& Create() override;

    // Canvases made so far; the pool reuses them, so this stops growing once enough exist.
    size_t CreatedCount() const { return _createdCount; }

private:
    engine::Template<CanvasObject> canvasTemplate;
    IPool<CanvasObject>* _pool = nullptr;
    size_t _createdCount = 0;
};

}  // namespace app

/*
 * Clones the canvas template on demand and hands each clone the pool found beside the creator.
 */
#include "ui/core/CanvasCreator.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

namespace app {

IPool<CanvasObject>* CanvasCreator::Pool() {
    // A failed lookup leaves the field null, so a pool added later is still found.
    if (!_pool) _pool = GetGameObject().GetComponent<IPool<CanvasObject>>();
    return _pool;
}

CanvasObject& CanvasCreator::Create() {
    if (!canvasTemplate)
        throw engine::InvalidOperationException("CanvasCreator on '" + GetGameObject().Name() +
                                                "' has no canvas template to clone");
    CanvasObject& canvas = canvasTemplate.Instantiate(nullptr);
    canvas.SetPool(Pool());
    ++_createdCount;
    return canvas;
}

}  // namespace app

#pragma once
// CanvasObject: the component on the root of the canvas template. The canvas pool lends these
// to full-screen page containers; they are never destroyed while the app runs.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/core/IPool.h"

namespace engine {
class Canvas;
}

namespace app {

class CanvasObject : public engine::Component {
public:
    // The pool that lends this canvas, stored by the creator; kept for reference only.
    IPool<CanvasObject>* Pool() const { return _pool; }
    void SetPool(IPool<CanvasObject>* pool) { _pool = pool; }

    // The canvas on the same object, found when the component is created; null if it has none.
    engine::Canvas* Canvas() const { return _canvas.Get(); }

    void Awake() override;

private:
    IPool<CanvasObject>* _pool = nullptr;
    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace app

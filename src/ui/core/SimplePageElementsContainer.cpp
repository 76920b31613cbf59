#include "ui/core/SimplePageElementsContainer.h"

#include "engine/base/Guard.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/CanvasObject.h"
#include "ui/core/SimplePageAnimator.h"

namespace app {

SimplePageElementsContainer::~SimplePageElementsContainer() = default;

void SimplePageElementsContainer::Awake() {
    BaseElementsContainer::Awake();
    _animator = GetGameObject().GetComponent<SimplePageAnimator>();
    // Without a pool the page cannot be drawn on a canvas of its own; the scene is incomplete
    // and the guard logs why, but the container still comes up so the page can be disposed.
    engine::RunGuarded("SimplePageElementsContainer: borrowing a canvas",
                       [this] { SetCanvas(std::make_unique<CanvasForPage>()); });
    if (auto* animator = _animator.Get()) {
        EnableInteractionOn(animator->OnMoveOutAnimationStart, false);
        EnableInteractionOn(animator->OnMoveInAnimationStart, true);
    }
}

void SimplePageElementsContainer::OnDestroy() {
    if (_canvas) _canvas->Dispose();
    BaseElementsContainer::OnDestroy();
}

void SimplePageElementsContainer::SetCanvas(std::unique_ptr<CanvasForPage> canvas) {
    _canvas = std::move(canvas);
    CanvasObject* object = _canvas ? _canvas->Canvas() : nullptr;
    SetParent(object ? &engine::RectTransform::Of(object->GetGameObject()) : nullptr);
}

}  // namespace app

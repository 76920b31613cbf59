/*
 * Finds the engine canvas beside it, whose sorting order CanvasPool sets.
 */
#include "ui/core/CanvasObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace app {

void CanvasObject::Awake() { _canvas = GetGameObject().GetComponent<engine::Canvas>(); }

}  // namespace app

#pragma once
// UIRaycaster: which graphic lies on top at a point of the logical screen.
//
// Layers are tried from the highest sorting order down, and inside a layer the tree in reverse
// draw order (later siblings and children first). A graphic is hit when it is enabled, takes
// raycasts, contains the point and every RectMask above it contains the point too; a canvas
// group that does not block raycasts lets the point through its whole subtree.

#include "engine/core/Color.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastHit {
    GameObject* Object = nullptr;  // the hit graphic's object; null when nothing was hit
    Graphic* Target = nullptr;
    explicit operator bool() const { return Object != nullptr; }
};

class UIRaycaster {
public:
    static RaycastHit Raycast(Vector2 screenPoint);
};

}  // namespace engine

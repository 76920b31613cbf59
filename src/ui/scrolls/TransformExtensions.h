#pragma once
// TransformExtensions: helpers on an object's place among its siblings and its children.

#include <vector>

namespace engine {
class GameObject;
}

namespace app {

struct TransformExtensions {
    // The children in sibling order.
    static std::vector<engine::GameObject*> GetChilds(const engine::GameObject& t);
    // Destroys every child; the engine removes them at the end of the frame.
    static void DestroyAllChilds(const engine::GameObject& t);
    // Just before the last sibling (among the scene's roots when `t` has none); nothing for an
    // only child.
    static void SetAsPrenultimateSibling(engine::GameObject& t);
};

}  // namespace app

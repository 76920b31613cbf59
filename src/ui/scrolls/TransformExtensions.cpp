/*
 * Sibling and child helpers on engine::GameObject.
 */
#include "ui/scrolls/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace app {

std::vector<engine::GameObject*> TransformExtensions::GetChilds(const engine::GameObject& t) {
    std::vector<engine::GameObject*> children;
    children.reserve(t.ChildCount());
    for (size_t i = 0; i < t.ChildCount(); ++i) children.push_back(&t.GetChild(i));
    return children;
}

void TransformExtensions::DestroyAllChilds(const engine::GameObject& t) {
    // GetChilds returns a separate list, so the loop does not depend on the child list while
    // children are being destroyed.
    for (engine::GameObject* child : GetChilds(t)) engine::GameObject::Destroy(*child);
}

void TransformExtensions::SetAsPrenultimateSibling(engine::GameObject& t) {
    const size_t siblings = t.Parent() ? t.Parent()->ChildCount() : t.GetScene().Roots().size();
    // Indexes start at 0: with four siblings the object goes to index 2, with two to index 0.
    if (siblings >= 2) t.SetSiblingIndex(static_cast<int>(siblings) - 2);
}

}  // namespace app

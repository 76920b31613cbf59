/*
 * Tracks the enabled canvases and derives from them which are roots and in what order the layers
 * are drawn. Enabling, disabling or re-parenting a canvas recomputes the root flag of each listed
 * one and tells its rectangle whether the canvas drives it. The static lookups use no stored
 * result: they walk up the parents on each call and count only canvases that are active and
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<Canvas*> g_enabled;

// Sibling indices from the scene root down: comparing them orders objects as a depth-first
// walk of the tree meets them.
std::vector<int> TreePath(const GameObject& object) {
    // Collected from the object upwards, then reversed: sibling index 2 under a root with index 0
    // gives {0, 2}.
    std::vector<int> path;
    for (const GameObject* o = &object; o; o = o->Parent()) path.push_back(o->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

Canvas* Canvas::EnabledCanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // There is no early exit: each match replaces the one below it, so the topmost remains.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) found = c;
    return found;
}

Canvas* Canvas::SortingCanvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->IsSortingCanvas()) return c;
    return nullptr;
}

Canvas& Canvas::RootCanvas() {
    // The lookup can come back empty, for instance while this canvas is disabled; the canvas then
    // stands for itself.
    Canvas* root = RootCanvasOf(GetGameObject());
    return root ? *root : *this;
}

Canvas& Canvas::SortingCanvas() {
    Canvas* layer = SortingCanvasOf(GetGameObject());
    return layer ? *layer : *this;
}

void Canvas::Awake() { GetRectTransform(); }

void Canvas::OnEnable() {
    GetRectTransform()._attached.Layer = this;
    g_enabled.push_back(this);
    RefreshAll();
}

void Canvas::OnDisable() {
    // Another canvas may have registered on this rectangle since; its entry must stay.
    if (auto& attached = GetRectTransform()._attached; attached.Layer == this) attached.Layer = nullptr;
    // Must come before RefreshAll, which would otherwise recompute this canvas too and could mark
    // it as a root again.
    std::erase(g_enabled, this);
    _isRoot = false;
    GetRectTransform().SetDrivenByCanvas(false);
    RefreshAll();
}

void Canvas::OnParentChanged() { RefreshAll(); }

// Enabling, disabling or moving one canvas can change which of the others are roots; there are
// few canvases, so all of them are looked at again.
void Canvas::RefreshAll() {
    for (Canvas* c : g_enabled) c->RefreshRoot();
}

void Canvas::RefreshRoot() {
    _isRoot = EnabledCanvasAbove(GetGameObject()) == nullptr;
    GetRectTransform().SetDrivenByCanvas(_isRoot);
}

std::vector<Canvas*> Canvas::SortingCanvasesInDrawOrder() {
    struct Layer {
        engine::Canvas* Layer;
        std::vector<int> Path;
    };
    std::vector<Layer> layers;
    for (Canvas* c : g_enabled)
        if (c->IsSortingCanvas() && c->GetGameObject().ActiveInHierarchy() && !c->GetGameObject().IsDestroyed())
            layers.push_back({c, TreePath(c->GetGameObject())});
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) {
        if (a.Layer->SortingOrder() != b.Layer->SortingOrder())
            return a.Layer->SortingOrder() < b.Layer->SortingOrder();
        // Vectors compare element by element, so {0} sorts before {0, 2}, and that before {1}: a
        // parent is drawn before its descendants.
        return a.Path < b.Path;
    });
    std::vector<Canvas*> result;
    result.reserve(layers.size());
    for (auto& l : layers) result.push_back(l.Layer);
    return result;
}

}  // namespace engine

/*
 * Finds the topmost graphic under a point by a recursive walk from each layer's root, in which
 * children answer before their parent. A branch is dropped when its object is inactive, its canvas
 * group lets the point through or its mask misses the point. Nested sorting canvases are skipped,
 * as they get their own turn as layers.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITraversal.h"

namespace engine {
namespace {

RaycastHit HitIn(GameObject& object, Vector2 point, const Rect& probe, bool isLayerRoot) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return {};
    const RectTransform* rt = RectTransform::Find(object);
    if (rt) {
        const auto& ui = rt->AttachedComponents();
        if (!isLayerRoot && ui.Layer && ui.Layer->IsSortingCanvas()) return {};
        if (ui.Group && !ui.Group->BlocksRaycasts()) return {};
        if (ui.Clip && !rt->ContainsScreenPoint(point)) return {};
    }
    RaycastHit hit;
    detail::ForEachChildInside(object, rt, probe, detail::Order::Reverse, [&](GameObject& child) {
        if (!hit) hit = HitIn(child, point, probe, false);
    });
    if (hit) return hit;
    if (rt) {
        Graphic* graphic = rt->AttachedComponents().Drawn;
        if (graphic && graphic->RaycastTarget() && graphic->HitTest(point)) return {&object, graphic};
    }
    return {};
}

}  // namespace

RaycastHit UIRaycaster::Raycast(Vector2 screenPoint) {
    const Vector2 world = ScreenToWorldPoint(screenPoint);
    // A unit square around the point serves only to narrow long child lists; HitTest decides with
    // the point itself.
    const Rect probe{world.X - 0.5f, world.Y - 0.5f, 1, 1};
    const auto layers = Canvas::SortingCanvasesInDrawOrder();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        GameObject& root = (*it)->GetGameObject();
        // The walk starts at the root and does not see the groups above it, so they are asked
        // here.
        if (root.Parent() && !CanvasGroup::BlocksRaycastsInHierarchy(*root.Parent())) continue;
        if (RaycastHit hit = HitIn(root, screenPoint, probe, true)) return hit;
    }
    return {};
}

}  // namespace engine

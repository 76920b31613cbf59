/*
 * Ties a strategy to its scroll view and converts corners to the window's space for the geometry
 * tests.
 */
#include "ui/scrolls/BaseDynamicScrollRect.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace app {

BaseDynamicScrollRect::BaseDynamicScrollRect(engine::ScrollRect& scrollRect)
    : _scrollRect(scrollRect), _transform(scrollRect.GetRectTransform()) {
    scrollRect.SetMovementType(engine::ScrollRect::MovementType::Clamped);
}

WorldCorners BaseDynamicScrollRect::ToLocal(const WorldCorners& corners) const {
    WorldCorners local = corners;
    // With the window gone the corners come back unconverted, still in world units.
    if (const engine::RectTransform* window = Transform())
        for (auto& corner : local) corner = window->InverseTransformPoint(corner);
    return local;
}

}  // namespace app

#pragma once
// Shared by drawing and raycasts: visiting the children of an object that may overlap a clip
// rectangle. A long child list of a layout group is cut to the overlapping range by binary
// search over the group's records, so that a list of 10,000 rows costs as much as the rows
// inside the clip; the children of such a row are assumed to lie within the row's rectangle.
// The group's children that it does not place (ignoring layout) may lie anywhere and are always
// visited, in their place in the child order. Other objects' children are all visited (a child
// may lie outside its parent).

#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

// Below this many children a plain walk is as cheap as the search.
inline constexpr size_t MinChildrenForSearch = 32;

enum class Order { Forward, Reverse };

// Calls visit(GameObject&) for the children of `object` that may overlap `clipWorld`.
template <typename Visit>
void ForEachChildInside(const GameObject& object, const RectTransform* rt, const Rect& clipWorld, Order order,
                        Visit&& visit) {
    const size_t n = object.ChildCount();
    if (rt && n >= MinChildrenForSearch) {
        if (const HorizontalOrVerticalLayoutGroup* group = rt->LayoutGroup()) {
            const Matrix2D& toWorld = rt->LocalToWorld();
            if (toWorld.IsAxisAligned()) {
                const Rect localClip = toWorld.Inverse().TransformRect(clipWorld);
                size_t first = 0, end = 0;
                if (group->FindChildrenInside(localClip, first, end)) {
                    const auto& loose = group->UnslottedChildren();
                    if (order == Order::Forward) {
                        size_t u = 0;
                        for (size_t i = first; i < end; ++i) {
                            for (; u < loose.size() && loose[u].BeforeSlot <= i; ++u) visit(*loose[u].Object);
                            visit(group->LaidOutChild(i).GetGameObject());
                        }
                        for (; u < loose.size(); ++u) visit(*loose[u].Object);
                    } else {
                        size_t u = loose.size();
                        for (; u > 0 && loose[u - 1].BeforeSlot >= end; --u) visit(*loose[u - 1].Object);
                        for (size_t i = end; i-- > first;) {
                            visit(group->LaidOutChild(i).GetGameObject());
                            for (; u > 0 && loose[u - 1].BeforeSlot >= i; --u) visit(*loose[u - 1].Object);
                        }
                        for (; u > 0; --u) visit(*loose[u - 1].Object);
                    }
                    return;
                }
            }
        }
    }
    if (order == Order::Forward)
        for (size_t i = 0; i < object.ChildCount(); ++i) visit(object.GetChild(i));
    else
        for (size_t i = object.ChildCount(); i-- > 0;) visit(object.GetChild(i));
}

}  // namespace engine::detail

/*
 * Keeps the rectangle's clip slot pointing at this mask while enabled; disabling clears only its
 * own entry.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::OnEnable() { GetRectTransform()._attached.Clip = this; }

void RectMask::OnDisable() {
    auto& attached = GetRectTransform()._attached;
    if (attached.Clip == this) attached.Clip = nullptr;
}

}  // namespace engine

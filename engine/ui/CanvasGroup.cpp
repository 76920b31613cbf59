/*
 * Combines the settings of the active groups on an object and its ancestors. Each static query
 * hands ForEachGroupUp a visitor that folds one setting into a neutral start value, so an object
 * without groups gets alpha 1 or true. Nothing is cached, so a changed setting shows in the next
 * query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <typename F>
void ForEachGroupUp(const GameObject& object, F&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->IsActiveAndEnabled()) continue;
            visit(*group);
            // Ends the climb after this object, but its remaining groups are still visited.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::OnEnable() { GetRectTransform()._attached.Group = this; }

void CanvasGroup::OnDisable() {
    auto& attached = GetRectTransform()._attached;
    // Leaves the entry alone if a different group has taken it.
    if (attached.Group == this) attached.Group = nullptr;
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaInHierarchy(const GameObject& object) {
    float alpha = 1;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    ForEachGroupUp(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { result = result && g.Interactable(); });
    return result;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject& object) {
    bool result = true;
    ForEachGroupUp(object, [&](const CanvasGroup& g) { result = result && g.BlocksRaycasts(); });
    return result;
}

}  // namespace engine

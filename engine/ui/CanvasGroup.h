#pragma once
// CanvasGroup: alpha, interactivity and hit-testing for a whole subtree. The values multiply
// (alpha) or combine with "and" (interactable, blocks raycasts) with the groups above, up to
// and including a group that ignores its parents.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

class CanvasGroup final : public UIBehaviour {
public:
    float Alpha() const { return _alpha; }  // 0..1, default 1; takes effect in the next frame drawn
    void SetAlpha(float alpha);
    // Widgets below take no input while false. Default true.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Raycasts pass through the subtree while false (it is still drawn). Default true.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }  // default false
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The combined values for an object, from its own groups up.
    static float AlphaInHierarchy(const GameObject& object);
    static bool InteractableInHierarchy(const GameObject& object);
    static bool BlocksRaycastsInHierarchy(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine

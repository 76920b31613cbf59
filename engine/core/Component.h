#pragma once
// Component: behaviour attached to a GameObject.
//
// Notifications, always in this order for one component (see Scene.h for the frame):
//   Awake        once, when the component is added to an active object (or when its object
//                first becomes active in the hierarchy)
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   Start        once, before its first Update
//   Update       every frame while enabled and active
//   LateUpdate   every frame after the queued actions and timers, while enabled and active
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   OnDestroy    once, when the destruction at the end of the frame happens (after Awake only)
// Parents are notified before children on the way in, children before parents on the way out.
// Every notification runs inside the engine's guard: an exception is logged, the frame goes on.

#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;

class Component : public SceneThing {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and the object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    // Deferred to the end of the frame.
    static void Destroy(Component& component);

    // Called by the engine; see the order above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app gained (true) or lost (false) the input focus. Active components only.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // The object's parent changed, or its list of children changed (added, removed, reordered).
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startsOnly = false;       // overrides Start but neither Update nor LateUpdate
    bool _notifiedEnabled = false;  // OnEnable was the last of OnEnable/OnDisable sent
    bool _destroyed = false;
    uint32_t _sceneIndex = 0;           // position in the scene's list of all components
    uint32_t _frameIndex = UINT32_MAX;  // position in the per-frame list, UINT32_MAX when not in it
};

}  // namespace engine

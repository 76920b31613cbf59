#pragma once
// Scene: the roots of the object tree, the list of components the frame visits, and the objects
// waiting for destruction at the end of the frame. The runtime owns one scene and makes it
// current; GameObject::Create puts new roots into the current scene.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current();
    static bool HasCurrent();
    void MakeCurrent();

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    // The first active object with this name, depth first in draw order; null if none.
    GameObject* FindByName(std::string_view name) const;

    // Frame phases, called by the runtime.
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastApplicationFocus(bool hasFocus);
    // Destroys everything Destroy was called on, including objects destroyed meanwhile.
    void DestroyPending();
    // Destroys every object now, with notifications. The scene stays usable.
    void Clear();

    size_t ComponentCount() const;
    // Components visited by the Update and LateUpdate passes.
    size_t FrameComponentCount() const;

private:
    friend class GameObject;
    friend class Component;

    void Register(Component* component, bool wantsFrame);
    void Unregister(Component* component);
    void ScheduleDestroy(GameObject& object);
    void ScheduleDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _components;       // registration order; null after destruction
    std::vector<Component*> _frameComponents;  // those with Start/Update/LateUpdate, same order
    std::vector<Ref<GameObject>> _pendingObjects;
    std::vector<Ref<Component>> _pendingComponents;
    size_t _destroyedSinceCompact = 0;
    size_t _leftFrameSinceCompact = 0;  // started components that need no frame passes any more
};

}  // namespace engine

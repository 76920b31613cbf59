/*
 * Keeps the components of an object tree in flat lists, runs their frame callbacks in registration
 * order and takes objects apart in stages. A component remembers its slot in each list, so it can
 * be removed without a search; removal only nulls the slot, which lets a pass that is walking by
 * index carry on. Destroy requests wait in queues until DestroyPending sends the notifications,
 * unregisters and frees. Compact later closes the gaps and renumbers the slots, so it must not run
 * in the middle of a pass.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/core/Exceptions.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

// The first scene becomes current by itself; one built while another is current needs MakeCurrent.
Scene::Scene() {
    if (!g_current) g_current = this;
}

Scene::~Scene() {
    // Runs while this scene can still be the current one, so OnDisable and OnDestroy callbacks can
    // reach it through Current().
    Clear();
    if (g_current == this) g_current = nullptr;
}

Scene& Scene::Current() {
    if (!g_current) throw InvalidOperationException("No current scene: create an engine::Runtime first");
    return *g_current;
}

bool Scene::HasCurrent() { return g_current != nullptr; }
void Scene::MakeCurrent() { g_current = this; }

GameObject* Scene::FindByName(std::string_view name) const {
    struct Walker {
        std::string_view name;
        GameObject* Visit(GameObject& o) const {
            // An inactive or destroyed object hides its whole subtree, since the children are not
            // visited either.
            if (!o.ActiveInHierarchy() || o.IsDestroyed()) return nullptr;
            if (o.Name() == name) return &o;
            for (const auto& child : o.Children())
                if (auto* found = Visit(*child)) return found;
            return nullptr;
        }
    } walker{name};
    for (const auto& root : _roots)
        if (auto* found = walker.Visit(*root)) return found;
    return nullptr;
}

void Scene::Register(Component* component, bool wantsFrame) {
    component->_sceneIndex = static_cast<uint32_t>(_components.size());
    _components.push_back(component);
    if (wantsFrame) {
        component->_frameIndex = static_cast<uint32_t>(_frameComponents.size());
        _frameComponents.push_back(component);
    }
}

void Scene::Unregister(Component* component) {
    // The slot must still hold this component, so a repeated call changes nothing and is not
    // counted twice.
    if (component->_sceneIndex < _components.size() && _components[component->_sceneIndex] == component) {
        _components[component->_sceneIndex] = nullptr;
        ++_destroyedSinceCompact;
    }
    if (component->_frameIndex < _frameComponents.size() && _frameComponents[component->_frameIndex] == component)
        _frameComponents[component->_frameIndex] = nullptr;
}

size_t Scene::ComponentCount() const {
    return std::count_if(_components.begin(), _components.end(), [](Component* c) { return c != nullptr; });
}

size_t Scene::FrameComponentCount() const {
    return std::count_if(_frameComponents.begin(), _frameComponents.end(), [](Component* c) { return c != nullptr; });
}

// Components added during the pass wait for the next frame; destroyed ones stay allocated
// until the end of the frame, so the indices and pointers stay valid throughout.
void Scene::RunUpdate() {
    const size_t count = _frameComponents.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index on each turn: a callback may register components and make the vector
        // reallocate, which would invalidate iterators.
        Component* c = _frameComponents[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!c->_started) {
            // Set before the call, so a Start that fails is not tried again on the next frame.
            c->_started = true;
            RunGuarded("Start", [c] { c->Start(); });
            // Nothing more to do each frame: it leaves the frame passes (the list is compacted
            // with the scene's).
            if (c->_startsOnly && i < _frameComponents.size() && _frameComponents[i] == c) {
                _frameComponents[i] = nullptr;
                // An index that fails the range check in Unregister, so the later destruction
                // leaves the frame list alone.
                c->_frameIndex = UINT32_MAX;
                ++_leftFrameSinceCompact;
                continue;
            }
            // Start may have disabled the component or its object; Update then waits.
            if (!c->IsActiveAndEnabled()) continue;
        }
        RunGuarded("Update", [c] { c->Update(); });
    }
}

void Scene::RunLateUpdate() {
    const size_t count = _frameComponents.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _frameComponents[i];
        // A component registered during the update pass is already in the list here, but gets no
        // LateUpdate before its Start has run.
        if (!c || !c->_started || !c->IsActiveAndEnabled()) continue;
        RunGuarded("LateUpdate", [c] { c->LateUpdate(); });
    }
}

void Scene::BroadcastApplicationFocus(bool hasFocus) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        RunGuarded("OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
}

// Marks the whole subtree at once but queues only its top, as freeing that frees the rest. A child
// scheduled after its parent is therefore already marked and returns early.
void Scene::ScheduleDestroy(GameObject& object) {
    if (object._destroyed) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_destroyed = true;
        for (auto& child : o->_children) stack.push_back(child.get());
    }
    _pendingObjects.emplace_back(object);
}

void Scene::ScheduleDestroy(Component& component) {
    if (component._destroyed) return;
    _pendingComponents.emplace_back(component);
}

void Scene::DestroyPending() {
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // The batch is moved out first because callbacks may schedule more; those land in the
        // emptied queue and the outer loop takes them in its next round.
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& ref : components)
            if (auto* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& ref : objects)
            if (auto* o = ref.Get()) DestroyNow(*o);
    }
    // Compacts once more than 256 slots and more than a quarter of a list are gaps: 257 of 1000 is
    // enough (1028 > 1000), 300 of 2000 is not (1200).
    if ((_destroyedSinceCompact > 256 && _destroyedSinceCompact * 4 > _components.size()) ||
        (_leftFrameSinceCompact > 256 && _leftFrameSinceCompact * 4 > _frameComponents.size()))
        Compact();
}

void Scene::DestroyComponentNow(Component& component) {
    Component* c = &component;
    if (c->_destroyed) return;
    // Set ahead of the callbacks, so a nested call for the same component returns at once.
    c->_destroyed = true;
    if (c->_notifiedEnabled) {
        c->_notifiedEnabled = false;
        RunGuarded("OnDisable", [c] { c->OnDisable(); });
    }
    if (c->_awoken) RunGuarded("OnDestroy", [c] { c->OnDestroy(); });
    // Has to come before the erase, which frees the component whose indices are read here.
    Unregister(c);
    auto& list = c->_gameObject->_components;
    std::erase_if(list, [c](const auto& p) { return p.get() == c; });
}

// Sends the way-out notifications children first, then frees the subtree.
void Scene::DestroyNow(GameObject& object) {
    struct Notifier {
        Scene& scene;
        void Visit(GameObject& o) {
            for (size_t i = o._children.size(); i-- > 0;) Visit(*o._children[i]);
            for (size_t i = o._components.size(); i-- > 0;) {
                Component* c = o._components[i].get();
                if (c->_notifiedEnabled) {
                    c->_notifiedEnabled = false;
                    RunGuarded("OnDisable", [c] { c->OnDisable(); });
                }
            }
            for (size_t i = o._components.size(); i-- > 0;) {
                Component* c = o._components[i].get();
                if (c->_destroyed) continue;
                c->_destroyed = true;
                if (c->_awoken) RunGuarded("OnDestroy", [c] { c->OnDestroy(); });
            }
        }
        void Unregister(GameObject& o) {
            for (auto& child : o._children) Unregister(*child);
            for (auto& c : o._components) scene.Unregister(c.get());
        }
    } notifier{*this};
    // Two walks: every callback runs while the whole subtree is still allocated, and only then do
    // the slots go.
    notifier.Visit(object);
    notifier.Unregister(object);

    // Read now, because `object` is gone after the reset below.
    GameObject* parent = object._parent;
    auto& siblings = object.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
        // Taken out of the sibling list before it is freed, so destructors never meet a
        // half-removed entry there.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        siblings.erase(it);
        doomed.reset();
    }
    if (parent && !parent->_destroyed) parent->NotifyChildrenChanged();
}

void Scene::Compact() {
    std::erase(_components, nullptr);
    // With slots A, null, B, the last moves from 2 to 1. Left at 2, Unregister would miss it and
    // the list would keep a dangling pointer.
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_sceneIndex = static_cast<uint32_t>(i);
    std::erase(_frameComponents, nullptr);
    for (size_t i = 0; i < _frameComponents.size(); ++i) _frameComponents[i]->_frameIndex = static_cast<uint32_t>(i);
    _destroyedSinceCompact = 0;
    _leftFrameSinceCompact = 0;
}

void Scene::Clear() {
    for (auto& root : _roots) ScheduleDestroy(*root);
    DestroyPending();
    Compact();
}

}  // namespace engine

/*
 * Edits the scene tree and turns each change into component notifications. A node is owned by one
 * vector, its parent's children or the scene's roots, so reordering and reparenting move its
 * unique_ptr within or between those vectors. Activity is cached in _activeInHierarchy and pushed
 * down the subtree by SetActive and SetParent. Loops that notify components run by index and
 * reread the size, because a callback may add components or children and reallocate the vector.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->GetScene() : Scene::Current();
    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<GameObject> object(new GameObject(scene, std::move(name)));
    GameObject& ref = *object;
    if (parent) {
        ref._parent = parent;
        // Copying the flag is enough: a new object has no components yet to notify.
        ref._activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(object));
        parent->NotifyChildrenChanged();
    } else {
        scene._roots.push_back(std::move(object));
    }
    return ref;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() const {
    return _parent ? _parent->_children : _scene->_roots;
}

int GameObject::GetSiblingIndex() const {
    auto& siblings = Siblings();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = Siblings();
    int current = GetSiblingIndex();
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target) return;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The target is the index in the finished list. Moving A to 2 in [A, B, C, D] erases it to [B,
    // C, D], then inserts to give [B, C, A, D]. The clamp to size - 1 keeps the insert at or
    // before the shortened list's end.
    siblings.insert(siblings.begin() + target, std::move(self));
    if (_parent) _parent->NotifyChildrenChanged();
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent) {
    // An unchanged parent means a reorder only: activity is not refreshed and OnParentChanged is
    // not sent.
    if (parent == _parent) {
        SetAsLastSibling();
        return;
    }
    // Such a move would make the subtree own itself through a cycle of unique_ptrs, cut off from
    // the roots.
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw InvalidOperationException("SetParent: '" + _name + "' cannot be moved below itself");
    if (parent && &parent->GetScene() != _scene)
        throw InvalidOperationException("SetParent: objects of different scenes");

    // Must be fetched before _parent changes, since Siblings() picks the list from it.
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    GameObject* oldParent = _parent;
    _parent = parent;
    (parent ? parent->_children : _scene->_roots).push_back(std::move(self));

    // Runs before the hierarchy callbacks so that they see the new activity. A root counts as
    // having an active parent.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
    if (oldParent) oldParent->NotifyChildrenChanged();
    if (parent) parent->NotifyChildrenChanged();
    NotifyParentChanged();
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first live child with the name is followed; there is no backtracking into a later
        // one of the same name.
        for (const auto& child : current->_children)
            if (child->_name == name && !child->_destroyed) {
                next = child.get();
                break;
            }
        current = next;
        // "Header/Title" leaves "Title" after the first step and an empty path after the second,
        // which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object and yields null, not the object itself.
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* o = _parent; o; o = o->_parent) path.insert(0, "/").insert(0, o->_name);
    return path;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Below an inactive parent the result stays false, so nothing is sent until that parent
    // activates.
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

// Recomputes activity below this object and sends the notifications that follow from the
// change: Awake and OnEnable parents first, OnDisable children first.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    bool was = _activeInHierarchy;
    if (now && !was) {
        // Set before the callbacks so that a component added or enabled from an Awake is notified
        // at once; the flags tested below then make this loop skip it.
        _activeInHierarchy = true;
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_destroyed) continue;
            if (!c->_awoken) {
                c->_awoken = true;
                RunGuarded("Awake", [c] { c->Awake(); });
            }
            // Tested after Awake, which may have disabled or destroyed the component, or already
            // triggered its OnEnable through SetEnabled.
            if (c->_enabled && !c->_notifiedEnabled && !c->_destroyed) {
                c->_notifiedEnabled = true;
                RunGuarded("OnEnable", [c] { c->OnEnable(); });
            }
        }
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy(true);
    } else if (!now && was) {
        // Children go first, while this object still reads as active, and components then run in
        // reverse order, mirroring activation.
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy(false);
        _activeInHierarchy = false;
        for (size_t i = _components.size(); i-- > 0;) {
            Component* c = _components[i].get();
            if (c->_notifiedEnabled) {
                c->_notifiedEnabled = false;
                RunGuarded("OnDisable", [c] { c->OnDisable(); });
            }
        }
    } else if (now) {
        // Already active: children may still differ (their own flags did not change).
        for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy(true);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, bool wantsFrame, bool startsOnly) {
    Component* c = component.get();
    c->_gameObject = this;
    c->_startsOnly = startsOnly;
    _components.push_back(std::move(component));
    _scene->Register(c, wantsFrame);
    // On an inactive object both calls are left to RefreshActiveInHierarchy, which finds _awoken
    // still false.
    if (_activeInHierarchy && !_destroyed) {
        c->_awoken = true;
        RunGuarded("Awake", [c] { c->Awake(); });
        // Awake may have disabled or destroyed the component or deactivated the object, so each
        // condition is checked again.
        if (c->_enabled && !c->_destroyed && _activeInHierarchy) {
            c->_notifiedEnabled = true;
            RunGuarded("OnEnable", [c] { c->OnEnable(); });
        }
    }
}

void GameObject::NotifyChildrenChanged() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_destroyed) RunGuarded("OnChildrenChanged", [c] { c->OnChildrenChanged(); });
    }
}

void GameObject::NotifyParentChanged() {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_destroyed) RunGuarded("OnParentChanged", [c] { c->OnParentChanged(); });
    }
    // The whole subtree is told, because a move changes the ancestors of descendants too.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->NotifyParentChanged();
}

void GameObject::Destroy(GameObject& object) { object._scene->ScheduleDestroy(object); }

}  // namespace engine

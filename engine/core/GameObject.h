#pragma once
// GameObject: a node of the scene tree. It owns its children and its components; everything
// else refers to it through Ref<GameObject>. Destroy is deferred to the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;

class GameObject final : public SceneThing {
public:
    // Creates an active object as the last child of `parent`, or as a root of the current
    // scene when `parent` is null.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return *_scene; }

    // ---- hierarchy -------------------------------------------------------------------------
    GameObject* Parent() const { return _parent; }
    // Moves the object to be the last child of `parent` (null: a scene root). Moving an object
    // below itself or one of its descendants throws InvalidOperationException.
    void SetParent(GameObject* parent);
    size_t ChildCount() const { return _children.size(); }
    GameObject& GetChild(size_t index) const { return *_children.at(index); }
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
    // Finds a descendant by a "/"-separated path of names, e.g. "Header/Title".
    GameObject* Find(std::string_view path) const;
    bool IsDescendantOf(const GameObject& ancestor) const;
    // Names from the root down, joined by "/".
    std::string Path() const;

    // ---- activity --------------------------------------------------------------------------
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // True from the moment Destroy was called on it or an ancestor.
    bool IsDestroyed() const { return _destroyed; }
    static void Destroy(GameObject& object);

    // ---- components ------------------------------------------------------------------------
    // A component joins the frame's Update and LateUpdate passes only when its class overrides
    // Start, Update or LateUpdate, so objects without per-frame work cost nothing per frame; one
    // that overrides Start alone leaves them once it has started.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), WantsFrame<T>(), StartsOnly<T>());
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) return t;
        return nullptr;
    }

    // Depth first, this object included.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }

    // This object first, then up the parents.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }

private:
    friend class Scene;
    friend class Component;

    GameObject(Scene& scene, std::string name);
    template <typename T>
    static constexpr bool WantsFrame() {
        using Hook = void (Component::*)();
        return !std::is_same_v<decltype(&T::Update), Hook> || !std::is_same_v<decltype(&T::LateUpdate), Hook> ||
               !std::is_same_v<decltype(&T::Start), Hook>;
    }
    template <typename T>
    static constexpr bool StartsOnly() {
        using Hook = void (Component::*)();
        return std::is_same_v<decltype(&T::Update), Hook> && std::is_same_v<decltype(&T::LateUpdate), Hook> &&
               !std::is_same_v<decltype(&T::Start), Hook>;
    }
    void Attach(std::unique_ptr<Component> component, bool wantsFrame, bool startsOnly);
    std::vector<std::unique_ptr<GameObject>>& Siblings() const;
    void RefreshActiveInHierarchy(bool parentActive);
    void NotifyChildrenChanged();
    void NotifyParentChanged();

    template <typename T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->_destroyed) result.push_back(t);
        for (const auto& child : _children) child->CollectInChildren(result, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyed = false;
};

}  // namespace engine

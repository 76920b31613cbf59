#pragma once
// Ref<T>: a weak handle to a scene object or component. It tests false once the thing it points
// to has been destroyed (at the end of the frame in which Destroy was called), so "its scene
// object has been destroyed" is a null test and never a dangling pointer.

#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point to. The life token dies with the object.
class SceneThing {
public:
    SceneThing() : _life(std::make_shared<char>(0)) {}
    SceneThing(const SceneThing&) = delete;
    SceneThing& operator=(const SceneThing&) = delete;
    virtual ~SceneThing() = default;

    std::weak_ptr<void> LifeToken() const { return _life; }

private:
    std::shared_ptr<char> _life;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* thing) {
        if (thing) {
            _life = thing->LifeToken();
            _ptr = thing;
        }
    }
    Ref(T& thing) : Ref(&thing) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _life(other.LifeToken()), _ptr(other.GetUnchecked()) {}

    bool IsAlive() const { return _ptr && !_life.expired(); }
    explicit operator bool() const { return IsAlive(); }
    // Null once destroyed.
    T* Get() const { return IsAlive() ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    template <typename U>
    Ref<U> Cast() const {
        Ref<U> result;
        if (auto* p = dynamic_cast<U*>(Get())) result = Ref<U>(p);
        return result;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

    std::weak_ptr<void> LifeToken() const { return _life; }
    T* GetUnchecked() const { return _ptr; }

private:
    std::weak_ptr<void> _life;
    T* _ptr = nullptr;
};

}  // namespace engine

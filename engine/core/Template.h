#pragma once
// Template<T>: a factory that builds a fresh object tree and returns its root component.
// "Cloning a template" is calling it; there is no deep copy and no reference remapping.

#include <functional>
#include <utility>

namespace engine {

class GameObject;

template <typename T>
class Template {
public:
    using Factory = std::function<T&(GameObject* parent)>;

    Template() = default;
    explicit Template(Factory factory) : _factory(std::move(factory)) {}

    explicit operator bool() const { return static_cast<bool>(_factory); }
    // Builds a new tree below `parent` (null: a scene root).
    T& Instantiate(GameObject* parent = nullptr) const { return _factory(parent); }

private:
    Factory _factory;
};

}  // namespace engine

#pragma once
// ICreation<T>: the maker half of the object-pool pattern. A creator builds a new, active T
// (normally by cloning a template); a pool (IPool<T>) lends creations out and takes them back.
// Pages obtain their containers from a creator only; lists and the canvas pool go through pools.

namespace app {

template <typename T>
class IPool;

template <typename T>
class ICreation {
public:
    virtual ~ICreation() = default;

    // The pool this creator makes items for, or null when it has none.
    virtual IPool<T>* Pool() = 0;
    virtual void SetPool(IPool<T>* pool) = 0;
    // A new, active instance. It belongs to the scene; the caller decides where it goes.
    virtual T& Create() = 0;
};

}  // namespace app

#pragma once
// IPool<T>: the lender half of the object-pool pattern. GetFree hands out an instance ready for
// use (a given-back one when there is one, else a new one from the creator); SetFree takes an
// instance back for later reuse.

namespace app {

template <typename T>
class ICreation;

template <typename T>
class IPool {
public:
    virtual ~IPool() = default;

    // The creator that makes new instances when none is free, or null.
    virtual ICreation<T>* Creator() = 0;
    virtual void SetCreator(ICreation<T>* creator) = 0;
    virtual T& GetFree() = 0;
    virtual void SetFree(T& toSetFree) = 0;
};

}  // namespace app

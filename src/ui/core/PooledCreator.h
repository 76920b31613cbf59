#pragma once
// PooledCreator<T>: the creator of a pool's element containers (list cards). It clones its
// template like every creator and tells each clone the pool it belongs to, so that the clone can
// give itself back. T has SetPool(IPool<T>*).

#include "ui/core/BaseCreator.h"

namespace app {

template <typename T>
class PooledCreator : public BaseCreator<T> {
public:
    using BaseCreator<T>::BaseCreator;

    // A clone of the template at the scene root, active, with this creator's pool. Throws
    // InvalidOperationException when no template was set.
    T& Create() override {
        T& element = BaseCreator<T>::Create();
        element.SetPool(this->Pool());
        ++_createdCount;
        return element;
    }

    // Containers made so far; the pool reuses them, so this grows only while lists grow.
    size_t CreatedCount() const { return _createdCount; }

private:
    size_t _createdCount = 0;
};

}  // namespace app

#pragma once
// ElementsPool<T>: lends pooled element containers (list cards) and takes them back, so that a
// list that is cleared and filled again reuses its containers instead of cloning new ones. The
// creator next to it (an ICreation<T> on the same object) makes a new one when none is free; it
// is found at the first need, so the two may be added in either order.
//
// A lent container is active; one given back is deactivated and moved under the pool's own
// object, keeping its local placement, and lent again oldest first. The free list never shrinks.
// Concrete pools store themselves where their cards look for them (Awake, OnDestroy).

#include <list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/ICreation.h"
#include "ui/core/IPool.h"

namespace app {

template <typename T>
class ElementsPool : public engine::Component, public IPool<T> {
public:
    ICreation<T>* Creator() override {
        if (!_creator) _creator = GetGameObject().template GetComponent<ICreation<T>>();
        return _creator;
    }
    void SetCreator(ICreation<T>* creator) override { _creator = creator; }

    // The oldest free container, else a new one from the creator; active. Throws
    // InvalidOperationException when a new one is needed and there is no creator.
    T& GetFree() override {
        T* element = nullptr;
        // A free container destroyed from outside (a scene being torn down) is skipped.
        while (!element && !_free.empty()) {
            element = _free.front().Get();
            _free.pop_front();
        }
        if (!element) {
            ICreation<T>* creator = Creator();
            if (!creator)
                throw engine::InvalidOperationException("pool on '" + GetGameObject().Name() +
                                                        "' has nothing free and no creator next to it");
            element = &creator->Create();
        }
        element->GetGameObject().SetActive(true);
        return *element;
    }

    // Deactivates the container, moves it under the pool and keeps it for the next GetFree.
    // Giving back a free container again does nothing.
    void SetFree(T& toSetFree) override {
        for (const auto& free : _free)
            if (free.Get() == &toSetFree) return;
        engine::GameObject& element = toSetFree.GetGameObject();
        element.SetActive(false);
        if (engine::RectTransform* poolRect = engine::RectTransform::Find(GetGameObject()))
            engine::RectTransform::Of(element).SetParent(poolRect, engine::ParentPlacement::KeepLocal);
        else
            element.SetParent(&GetGameObject());
        _free.emplace_back(toSetFree);
    }

    size_t FreeCount() const { return _free.size(); }

private:
    std::list<engine::Ref<T>> _free;
    ICreation<T>* _creator = nullptr;
};

// How a pooled element gives itself back once reset: to `pool`, or, lent by none, it is destroyed.
template <typename T>
void GiveBack(T& element, IPool<T>* pool) {
    if (pool)
        pool->SetFree(element);
    else
        engine::GameObject::Destroy(element.GetGameObject());
}

}  // namespace app

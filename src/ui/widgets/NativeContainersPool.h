#pragma once
// The pool of native-ad slots and its creator. Slots given back are deactivated, moved under the
// pool's object and reset (their guards' counts to 0); the creator copies the slot template when
// the pool has none free. The pool stores itself in Instance when it is created.

#include "ads/NativeComponentsContainer.h"
#include "ui/core/BaseCreator.h"
#include "ui/core/ElementsPool.h"

namespace app {

class NativeContainersPool final : public ElementsPool<NativeComponentsContainer> {
public:
    static NativeContainersPool* Instance() { return _instance; }

    void SetFree(NativeComponentsContainer& container) override {
        ElementsPool::SetFree(container);
        container.ToBaseState();
    }

    void Awake() override { _instance = this; }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline NativeContainersPool* _instance = nullptr;
};

class NativeContainersCreator final : public BaseCreator<NativeComponentsContainer> {
public:
    using BaseCreator::BaseCreator;
};

}  // namespace app

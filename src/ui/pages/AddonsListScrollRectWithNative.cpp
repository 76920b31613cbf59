#include "ui/pages/AddonsListScrollRectWithNative.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/NativeContainersPool.h"

namespace app {

void AddonsListScrollRectWithNative::AddLast(int addonId) {
    AddonsListScrollRect::AddLast(addonId);
    const auto n = static_cast<std::int32_t>(CardCount());
    if ((n - 1) % _indexMultipleToAdd != 0) return;
    auto* pool = NativeContainersPool::Instance();
    auto* scroll = ScrollRect();
    if (!pool || !scroll || !scroll->Content()) return;
    NativeComponentsContainer& slot = pool->GetFree();
    _nativeInUse.emplace_back(slot);
    engine::RectTransform::Of(slot.GetGameObject()).SetParent(scroll->Content(), engine::ParentPlacement::KeepLocal);
}

void AddonsListScrollRectWithNative::ToBaseState() {
    AddonsListScrollRect::ToBaseState();
    auto* pool = NativeContainersPool::Instance();
    for (auto& slot : _nativeInUse)
        if (auto* container = slot.Get()) {
            if (pool)
                pool->SetFree(*container);
            else
                engine::GameObject::Destroy(container->GetGameObject());
        }
    _nativeInUse.clear();
}

}  // namespace app

#pragma once
// AddonsListScrollRectWithNative: the add-ons list with a native-ad slot after every k-th card
// (cards 1, k + 1, 2k + 1, ...). Slots come from NativeContainersPool and go back to it when
// the list is reset.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace app {

class NativeComponentsContainer;

class AddonsListScrollRectWithNative final : public AddonsListScrollRect {
public:
    // k, at least 1 (smaller values are taken as 1). Template building only.
    void SetIndexMultipleToAdd(std::int32_t k) { _indexMultipleToAdd = k < 1 ? 1 : k; }
    std::int32_t IndexMultipleToAdd() const { return _indexMultipleToAdd; }

    void ToBaseState() override;
    size_t NativeCount() const { return _nativeInUse.size(); }

protected:
    void AddLast(int addonId) override;

private:
    std::int32_t _indexMultipleToAdd = 4;
    std::vector<engine::Ref<NativeComponentsContainer>> _nativeInUse;
};

}  // namespace app

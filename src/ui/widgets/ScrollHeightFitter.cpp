#include "ui/widgets/ScrollHeightFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace app {

ScrollHeightFitter::ScrollHeightFitter(std::vector<engine::ScrollRect*> views, float maxView, float fixed)
    : _maxView(maxView), _fixed(fixed) {
    for (auto* view : views) _views.emplace_back(view);
}

void ScrollHeightFitter::LateUpdate() {
    for (auto& view : _views) {
        engine::ScrollRect* scroll = view.Get();
        if (!scroll || !scroll->GetGameObject().ActiveInHierarchy() || !scroll->Content()) continue;
        // The first time, the content's layout may not have been calculated yet: it is, so that
        // the block has its height in the frame it first shows.
        if (!_fitted) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*scroll->Content());
        _fitted = true;
        const float content = engine::LayoutUtility::GetPreferredHeight(*scroll->Content());
        const float height = std::min(content, _maxView) + _fixed;
        auto& block = engine::RectTransform::Of(GetGameObject());
        if (block.SizeDelta().Y != height) block.SetSizeDelta({block.SizeDelta().X, height});
        return;
    }
}

}  // namespace app

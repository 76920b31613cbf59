/*
 * Checks in every LateUpdate whether the list has room for one more item at its end, and raises
 * the event if so. Start chooses the axis test; until then, or without one, LateUpdate returns at
 * once. The content is fetched anew each frame instead of being kept.
 */
#include "ui/scrolls/NeedAddLastChecker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/scrolls/LayoutRectExtensions.h"

namespace app {

void NeedAddLastChecker::Start() {
    auto* scrollRect = GetGameObject().GetComponent<engine::ScrollRect>();
    if (!scrollRect) return;
    if (scrollRect->Horizontal())
        _checker = std::make_unique<HorizontalChecker>(*scrollRect);
    else if (scrollRect->Vertical())
        _checker = std::make_unique<VerticalChecker>(*scrollRect);
}

void NeedAddLastChecker::LateUpdate() {
    if (!_checker) return;
    engine::ScrollRect* scrollRect = _checker->ScrollRect();
    engine::RectTransform* window = _checker->Transform();
    engine::RectTransform* content = scrollRect ? scrollRect->Content() : nullptr;
    if (!window || !content) return;

    const size_t count = content->ChildCount();
    // Without children there is nothing to measure, and count - 1 would wrap around because count
    // is unsigned.
    if (count == 0) {
        NeedAddLast.Invoke();
        return;
    }
    const WorldCorners scroll = LayoutRectExtensions::GetWorldCorners(*window);
    const WorldCorners last =
        LayoutRectExtensions::GetWorldCorners(LayoutRectExtensions::GetChildRect(*content, count - 1));
    if (_checker->NeedAddLast(scroll, last)) NeedAddLast.Invoke();
}

}  // namespace app

/*
 * Sets the column count of a card list from its current width, once at start and again whenever
 * the rectangle's size changes; without a scroll view, content or vertical layout group it does
 * nothing.
 */
#include "ui/scrolls/CardColumns.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace app {

int CardColumns::ColumnsFor(float width, float padding, float spacing) {
    // One extra spacing is added because n cards have n - 1 gaps: width 1920, padding 96 and
    // spacing 20 give 1844 / 920, so 2 columns.
    const float room = width - padding + spacing;
    return std::max(1, static_cast<int>(std::floor(room / (MinCardWidth + spacing))));
}

void CardColumns::Start() { Apply(); }

void CardColumns::OnRectTransformDimensionsChange() { Apply(); }

void CardColumns::Apply() {
    auto* scroll = GetGameObject().GetComponent<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    auto* group = content ? content->GetGameObject().GetComponent<engine::VerticalLayoutGroup>() : nullptr;
    if (!group) return;
    const float width = GetRectTransform().Size().X;
    group->SetColumns(ColumnsFor(width, static_cast<float>(group->Padding().Horizontal()), group->Spacing()));
}

}  // namespace app

/*
 * Moves a column's pictures between a stack above the text and a place beside it. Start records
 * the group's padding, then it and later size changes run Apply. Both layouts are computed from
 * that record, so repeated switches do not add up.
 */
#include "ui/pages/PicturesBesideText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace app {

PicturesBesideText::PicturesBesideText(std::vector<engine::RectTransform*> pictures, float width) : _width(width) {
    for (engine::RectTransform* picture : pictures) _pictures.emplace_back(picture);
}

void PicturesBesideText::Start() {
    if (auto* group = GetGameObject().GetComponent<engine::VerticalLayoutGroup>()) _stackedPadding = group->Padding();
    _started = true;
    Apply();
}

void PicturesBesideText::OnRectTransformDimensionsChange() {
    // Ignored before Start, when the group's own padding is not recorded yet.
    if (_started) Apply();
}

void PicturesBesideText::Apply() {
    auto* group = GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
    if (!group) return;
    const bool beside = GetRectTransform().Size().X >= BesideFrom;
    // A narrow first pass ends here too, leaving the group untouched.
    if (beside == _beside) return;
    _beside = beside;
    float top = static_cast<float>(_stackedPadding.Top);
    for (const auto& ref : _pictures) {
        engine::RectTransform* picture = ref.Get();
        if (!picture) continue;
        auto* element = picture->GetGameObject().GetComponent<engine::LayoutElement>();
        if (element) element->SetIgnoreLayout(beside);
        if (!beside || !element) continue;
        // Out of the stack: at the top-left corner, under the picture before it, at the height
        // it asks for.
        const engine::Vector2 pivot = picture->Pivot();
        const float height = element->PreferredHeight();
        picture->SetAnchors({0, 1}, {0, 1});
        picture->SetSizeDelta({_width, height});
        // With top 20, height 300 and pivot Y 0.5, Y is -170; with spacing 10 the next top is 330.
        picture->SetAnchoredPosition(
            {static_cast<float>(_stackedPadding.Left) + _width * pivot.X, -(top + height * (1 - pivot.Y))});
        top += height + group->Spacing();
    }
    engine::RectOffset padding = _stackedPadding;
    // Left 24 and width 300.5 give 24 + 301 + 24 = 349.
    if (beside) padding.Left += static_cast<int>(std::ceil(_width)) + _stackedPadding.Left;
    group->SetPadding(padding);
}

}  // namespace app

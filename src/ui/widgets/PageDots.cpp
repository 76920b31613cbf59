/*
 * Compares the strip with what was last drawn, late in every frame: a changed child count rebuilds
 * the row, and a changed current child recolours it. _count and _current hold the drawn state, so
 * a frame without changes touches no dot.
 */
#include "ui/widgets/PageDots.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

void PageDots::LateUpdate() {
    FixedScrollRect* strip = _strip.Get();
    ScrollRectWithEvents* scroll = strip ? strip->ScrollRect() : nullptr;
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    // A missing strip, scroll or content counts as zero children, which removes the dots.
    const int count = content ? static_cast<int>(content->GetGameObject().ChildCount()) : 0;
    // Must come before the colouring: MakeDots resets _current to -1, so new dots get their
    // colours even when the current child stayed the same.
    if (count != _count) MakeDots(count);
    if (strip && strip->NowChild() != _current) ShowCurrent(strip->NowChild());
}

// The dots are laid out by hand, centred on the row: there are few, and they change rarely.
void PageDots::MakeDots(int count) {
    // Destruction waits for the end of the frame, so the old dots go with their own holder.
    if (engine::RectTransform* old = _holder.Get()) engine::GameObject::Destroy(old->GetGameObject());
    _holder = nullptr;
    _count = count;
    _current = -1;
    if (count <= 1) return;
    auto& rowRect = engine::RectTransform::Create("Dots", engine::RectTransform::Of(GetGameObject()));
    rowRect.SetAnchors({0, 0}, {1, 1});
    rowRect.SetSizeDelta({0, 0});
    _holder = &rowRect;
    // With Size 20 and Spacing 16, three dots span 3 * 20 + 2 * 16 = 92, and their centres lie at
    // -36, 0 and 36.
    const float width = count * _look.Size + (count - 1) * _look.Spacing;
    for (int i = 0; i < count; ++i) {
        auto& dot = engine::RectTransform::Create("Dot", rowRect);
        dot.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        dot.SetPivot({0.5f, 0.5f});
        dot.SetSizeDelta({_look.Size, _look.Size});
        dot.SetAnchoredPosition({-width / 2 + _look.Size / 2 + i * (_look.Size + _look.Spacing), 0});
        auto& image = dot.GetGameObject().AddComponent<engine::Image>();
        image.SetSprite(_look.Dot);
        image.SetColor(_look.Off);
        image.SetRaycastTarget(false);
    }
}

void PageDots::ShowCurrent(int index) {
    _current = index;
    engine::RectTransform* holder = _holder.Get();
    // With at most one child there is no row, but the index is already stored, so LateUpdate does
    // not call again every frame.
    if (!holder) return;
    engine::GameObject& row = holder->GetGameObject();
    for (size_t i = 0; i < row.ChildCount(); ++i)
        if (auto* image = row.GetChild(i).GetComponent<engine::Image>())
            image->SetColor(static_cast<int>(i) == index ? _look.On : _look.Off);
}

}  // namespace app

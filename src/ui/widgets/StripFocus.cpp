/*
 * Derives the whole look from the strip's present state in each LateUpdate and remembers nothing
 * between frames. The cells are faded first, by distance; then both arrows are set from the
 * current child's index and the child count.
 */
#include "ui/widgets/StripFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {
namespace {

engine::CanvasGroup& GroupOf(engine::GameObject& object) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    return group ? *group : object.AddComponent<engine::CanvasGroup>();
}

void SetAlpha(engine::CanvasGroup& group, float alpha) {
    if (group.Alpha() != alpha) group.SetAlpha(alpha);
}

}  // namespace

void StripFocus::LateUpdate() {
    FixedScrollRect* strip = _strip.Get();
    if (!strip) return;
    // Has to come after the null check: FadeCells dereferences the strip without one of its own.
    FadeCells();
    const ScrollRectWithEvents* scroll = strip->ScrollRect();
    const engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const int count = content ? static_cast<int>(content->ChildCount()) : 0;
    // With three children, child 0 dims only the previous arrow and child 2 only the next one.
    ShowArrow(_previous.Get(), strip->NowChild() > 0);
    ShowArrow(_next.Get(), strip->NowChild() + 1 < count);
}

// The window's centre is the content's parent's origin, where the current child rests; one
// step is the distance between two neighbouring cells.
void StripFocus::FadeCells() const {
    const ScrollRectWithEvents* scroll = _strip->ScrollRect();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const engine::RectTransform* window = content ? content->Parent() : nullptr;
    // The step is measured between the first two cells, so with fewer there is no scale and the
    // alphas stay as they are.
    if (!window || content->ChildCount() < 2) return;
    const float step = std::fabs(content->GetChild(1).Position().X - content->GetChild(0).Position().X);
    // Cells sharing one x would make the division below divide by zero.
    if (step <= 0) return;
    const float centre = window->Position().X;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        engine::RectTransform& cell = content->GetChild(i);
        const float away = std::min(std::fabs(cell.Position().X - centre) / step, 1.0f);
        // With NeighbourAlpha 0.55, a cell half a step away gets 1 - 0.45 * 0.5 = 0.775; from one
        // full step on it stays at 0.55.
        SetAlpha(GroupOf(cell.GetGameObject()), 1 - (1 - _look.NeighbourAlpha) * away);
    }
}

void StripFocus::ShowArrow(engine::Button* arrow, bool hasChildOnItsSide) const {
    if (!arrow) return;
    engine::CanvasGroup& group = GroupOf(arrow->GetGameObject());
    SetAlpha(group, hasChildOnItsSide ? 1.0f : _look.EndArrowAlpha);
    group.SetInteractable(hasChildOnItsSide);
}

}  // namespace app

/*
 * Picks the Selectables that can take the keyboard focus, puts them in reading order, scrolls one
 * into view and draws the ring around it. Controls passes each candidate through FocusCanHold,
 * gathers the survivors into blocks by their outermost scroll view, then runs FocusSortInRows on
 * the blocks and again inside each block. FocusClipAbove serves both the focus test and the ring,
 * so the two agree on what the masks leave visible. Nothing is kept between calls: each answer
 * reflects the component tree at that moment.
 */
#include "engine/ui/FocusOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

ScreenRect FocusScreenBounds() { return {0, 0, LogicalScreenWidth(), LogicalScreenHeight()}; }

// What the masks above `object` (up to its layer's root) leave of the screen.
ScreenRect FocusClipAbove(const GameObject& object) {
    ScreenRect clip = FocusScreenBounds();
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        const RectTransform* rt = RectTransform::Find(*o);
        if (!rt) continue;
        const auto& ui = rt->AttachedComponents();
        // Clip before testing for the layer root, so that a mask on the root itself still counts
        // while masks beyond it do not.
        if (ui.Clip) clip = clip.Intersect(rt->GetScreenRect());
        if (ui.Layer && ui.Layer->IsSortingCanvas()) break;
    }
    return clip;
}

// The outermost active scroll view above `object`, below `scope` (null: below nothing).
ScrollRect* FocusOutermostScroll(const GameObject& object, const GameObject* scope) {
    ScrollRect* outermost = nullptr;
    // Each match overwrites the one before, so the last one found on the way up is the outermost.
    for (const GameObject* o = object.Parent(); o && o != scope; o = o->Parent())
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled()) outermost = scroll;
    return outermost;
}

bool FocusCanHold(const Selectable& control, const GameObject* scope) {
    const GameObject& object = control.GetGameObject();
    if (object.IsDestroyed() || !control.IsActiveAndEnabled() || !control.IsInteractable()) return false;
    if (CanvasGroup::AlphaInHierarchy(object) <= 0 || !CanvasGroup::BlocksRaycastsInHierarchy(object)) return false;
    const ScreenRect rect = control.GetRectTransform().GetScreenRect();
    if (rect.IsEmpty() || FocusOrder::IsBackdrop(control)) return false;
    // Inside a scroll view the control may be scrolled in; the view itself must show.
    if (ScrollRect* scroll = FocusOutermostScroll(object, scope)) {
        const GameObject& view = scroll->GetGameObject();
        const ScreenRect viewRect = scroll->GetRectTransform().GetScreenRect();
        // Measured against the masks above the view, not the view's own, and without looking at
        // where the control lies.
        return viewRect.Overlaps(FocusClipAbove(view)) && CanvasGroup::AlphaInHierarchy(view) > 0;
    }
    return rect.Overlaps(FocusClipAbove(object));
}

struct FocusEntry {
    Selectable* Control = nullptr;
    ScreenRect Rect;
};

// Rows from the top down, left to right inside a row (see the header). Stable for equal places.
template <typename T, typename RectOf>
void FocusSortInRows(std::vector<T>& items, RectOf rectOf) {
    // The row rule cannot be the comparator itself, because it is not transitive. This pass only
    // brings the topmost remaining item to the front, to serve as the head of the next row.
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) {
        const ScreenRect ra = rectOf(a), rb = rectOf(b);
        return ra.Y != rb.Y ? ra.Y < rb.Y : ra.X < rb.X;
    });
    for (size_t first = 0; first < items.size();) {
        const ScreenRect head = rectOf(items[first]);
        size_t end = first + 1;
        while (end < items.size()) {
            const ScreenRect r = rectOf(items[end]);
            // Rows are measured against their head, not the last item added, so a staircase of
            // items cannot stretch one. With a head from 100 to 140, an item at Y 110 and height
            // 50 (middle 135) joins; one at Y 120 and height 40 (middle 140) starts a new row.
            if (r.Y + r.Height / 2 >= head.Bottom()) break;
            ++end;
        }
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](const T& a, const T& b) { return rectOf(a).X < rectOf(b).X; });
        first = end;
    }
}

void FocusFrame(DrawList& list, const ScreenRect& r, float width, Color color) {
    if (width <= 0 || r.IsEmpty()) return;
    // Capped at half the shorter side so that opposite strips never overlap: width 30 on a 100 x
    // 40 rectangle becomes 20. The side strips leave out the corners, so a translucent colour is
    // not laid down twice.
    const float w = std::min({width, r.Width / 2, r.Height / 2});
    list.Fill({r.X, r.Y, r.Width, w}, color);
    list.Fill({r.X, r.Bottom() - w, r.Width, w}, color);
    list.Fill({r.X, r.Y + w, w, r.Height - 2 * w}, color);
    list.Fill({r.Right() - w, r.Y + w, w, r.Height - 2 * w}, color);
}

}  // namespace

std::vector<Selectable*> FocusOrder::Controls(const std::vector<GameObject*>& roots) {
    // Blocks: a lone control, or the controls of one scroll view read where the view lies.
    struct Block {
        const ScrollRect* Scroll = nullptr;
        ScreenRect Rect;
        std::vector<FocusEntry> Entries;
    };
    std::vector<Selectable*> ordered;
    for (GameObject* root : roots) {
        if (!root || !root->ActiveInHierarchy()) continue;
        const std::vector<Selectable*> found = root->GetComponentsInChildren<Selectable>();
        std::vector<Block> blocks;
        for (Selectable* control : found) {
            if (!FocusCanHold(*control, root)) continue;
            const FocusEntry entry{control, control->GetRectTransform().GetScreenRect()};
            const ScrollRect* scroll = FocusOutermostScroll(control->GetGameObject(), root);
            // A lone control gets end() without a search; otherwise its null Scroll would match
            // the block of another lone control.
            auto block =
                scroll ? std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.Scroll == scroll; })
                       : blocks.end();
            if (block == blocks.end()) {
                blocks.push_back({scroll, scroll ? scroll->GetRectTransform().GetScreenRect() : entry.Rect, {}});
                // push_back may reallocate and invalidate the iterator, so it is taken afresh.
                block = blocks.end() - 1;
            }
            block->Entries.push_back(entry);
        }
        // Sorted separately for each root, so the order of the roots outranks position on the
        // screen.
        FocusSortInRows(blocks, [](const Block& b) { return b.Rect; });
        for (Block& block : blocks) {
            FocusSortInRows(block.Entries, [](const FocusEntry& e) { return e.Rect; });
            for (const FocusEntry& e : block.Entries) ordered.push_back(e.Control);
        }
    }
    return ordered;
}

bool FocusOrder::IsBackdrop(const Selectable& control) {
    const ScreenRect rect = control.GetRectTransform().GetScreenRect();
    const ScreenRect screen = FocusScreenBounds();
    return rect.X <= screen.X && rect.Y <= screen.Y && rect.Right() >= screen.Right() &&
           rect.Bottom() >= screen.Bottom();
}

// With a null scope the search for a scroll view runs to the top of the tree, whereas Controls
// stops at the root it was given.
bool FocusOrder::CanHoldFocus(const Selectable& control) { return FocusCanHold(control, nullptr); }

void FocusOrder::ScrollIntoView(const Selectable& control, float margin) {
    const RectTransform& target = control.GetRectTransform();
    for (GameObject* o = control.GetGameObject().Parent(); o; o = o->Parent())
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            scroll->ScrollIntoView(target, margin);
}

void FocusOrder::DrawRing(DrawList& list, const Selectable& control, const FocusRingStyle& style) {
    const ScreenRect rect = control.GetRectTransform().GetScreenRect();
    const ScreenRect clip = FocusClipAbove(control.GetGameObject());
    if (!rect.Overlaps(clip)) return;
    // With the default style, a 100 x 40 control at (50, 50) gets an outer frame of 108 x 48 at
    // (46, 46) and an inner one of 96 x 36 at (52, 52). The ring thus covers the control's
    // outermost 5 pixels.
    const float o = style.Outset;
    const ScreenRect outer{rect.X - o, rect.Y - o, rect.Width + 2 * o, rect.Height + 2 * o};
    const float w = style.OuterWidth;
    const ScreenRect inner{outer.X + w, outer.Y + w, outer.Width - 2 * w, outer.Height - 2 * w};
    list.PushClip(clip);
    FocusFrame(list, outer, style.OuterWidth, style.Outer);
    FocusFrame(list, inner, style.InnerWidth, style.Inner);
    list.PopClip();
}

}  // namespace engine

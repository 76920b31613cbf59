/*
 * Render empties the draw list and the counters, then hands each sorting canvas to one
 * LayerPainter. Its Visit and VisitChildren call each other down the tree; Visit takes alpha and
 * clip by value, so what one branch changes does not reach its siblings. A nested sorting canvas
 * ends the walk at that point. CollectInDrawOrder follows the same order and the same layer rule,
 * but only gathers objects.
 */
#include "engine/ui/UIRenderer.h"

#include <cmath>

#include "engine/base/Guard.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITraversal.h"

namespace engine {
namespace {

UIRenderStatistics g_lastFrame;

// Draw commands have no rotation: a turned graphic is drawn upright, at its own size, around
// the centre of where it lies (so that a spinning ring keeps its size); culling still uses the
// bounding box of the turned rectangle.
ScreenRect DrawnRect(const RectTransform& rt, const ScreenRect& bounds) {
    const Matrix2D& m = rt.LocalToWorld();
    if (m.IsAxisAligned()) return bounds;
    const Vector2 size = rt.Size();
    // The hypot of an axis's two matrix entries is its scale with the rotation taken out. A 100 by
    // 100 graphic turned 45 degrees at scale 1 has bounds about 141 wide; w stays 100 and X moves
    // in by about 20.7.
    const float w = size.X * std::hypot(m.A, m.B), h = size.Y * std::hypot(m.C, m.D);
    return {bounds.X + (bounds.Width - w) / 2, bounds.Y + (bounds.Height - h) / 2, w, h};
}

class LayerPainter {
public:
    LayerPainter(DrawList& list, UIRenderStatistics& stats) : _list(list), _stats(stats) {}

    void Paint(Canvas& layer) {
        GameObject& root = layer.GetGameObject();
        // Starts at the parent because Visit applies the root's own group; including it here would
        // count that alpha twice.
        const float alpha = root.Parent() ? CanvasGroup::AlphaInHierarchy(*root.Parent()) : 1.0f;
        Visit(root, alpha, ScreenRect{0, 0, LogicalScreenWidth(), LogicalScreenHeight()}, true);
    }

private:
    void Visit(GameObject& object, float alpha, ScreenRect clip, bool isLayerRoot) {
        if (!object.ActiveSelf() || object.IsDestroyed()) return;
        ++_stats.ObjectsVisited;
        const RectTransform* rt = RectTransform::Find(object);
        if (rt) {
            const auto& ui = rt->AttachedComponents();
            if (!isLayerRoot && ui.Layer && ui.Layer->IsSortingCanvas()) return;  // a layer of its own
            // With 0.5 from above and 0.8 here the result is 0.4, or 0.8 when parents are ignored.
            // A parent at 0 has already ended the walk, so a group below it cannot bring itself
            // back.
            if (ui.Group) alpha = ui.Group->IgnoreParentGroups() ? ui.Group->Alpha() : alpha * ui.Group->Alpha();
            if (alpha <= 0) return;
            ScreenRect rect{};
            bool haveRect = false;
            if (ui.Drawn) {
                rect = rt->GetScreenRect();
                haveRect = true;
                if (rect.Overlaps(clip)) {
                    ++_stats.GraphicsDrawn;
                    Graphic* graphic = ui.Drawn;
                    const DrawContext context{DrawnRect(*rt, rect), clip, alpha};
                    RunGuarded("Graphic::Draw", [&] { graphic->Draw(_list, context); });
                } else {
                    // Only this graphic is skipped; the walk goes on, as children may lie outside
                    // their parent's rectangle.
                    ++_stats.GraphicsCulled;
                }
            }
            if (ui.Clip) {
                const ScreenRect mask = (haveRect ? rect : rt->GetScreenRect()).Intersect(clip);
                // Returning before PushClip keeps pushes and pops paired. The object's own graphic
                // was drawn with the outer clip, so the mask limits only its descendants.
                if (mask.IsEmpty()) return;
                _list.PushClip(mask);
                VisitChildren(object, rt, alpha, mask);
                _list.PopClip();
                return;
            }
        }
        VisitChildren(object, rt, alpha, clip);
    }

    void VisitChildren(GameObject& object, const RectTransform* rt, float alpha, const ScreenRect& clip) {
        detail::ForEachChildInside(object, rt, ScreenToWorldRect(clip), detail::Order::Forward,
                                   [&](GameObject& child) { Visit(child, alpha, clip, false); });
    }

    DrawList& _list;
    UIRenderStatistics& _stats;
};

// Alpha is not looked at, so objects under a fully faded group are listed although Render leaves
// them out.
void CollectInDrawOrder(GameObject& object, bool isLayerRoot, std::vector<GameObject*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (const RectTransform* rt = RectTransform::Find(object); rt && !isLayerRoot) {
        const Canvas* layer = rt->AttachedComponents().Layer;
        if (layer && layer->IsSortingCanvas()) return;
    }
    out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectInDrawOrder(object.GetChild(i), false, out);
}

}  // namespace

void UIRenderer::Render(DrawList& list) {
    list.Clear();
    g_lastFrame = {};
    LayerPainter painter(list, g_lastFrame);
    for (Canvas* layer : Canvas::SortingCanvasesInDrawOrder()) {
        ++g_lastFrame.Layers;
        painter.Paint(*layer);
    }
}

const UIRenderStatistics& UIRenderer::LastFrame() { return g_lastFrame; }

std::vector<GameObject*> UIRenderer::ObjectsInDrawOrder() {
    std::vector<GameObject*> objects;
    for (Canvas* layer : Canvas::SortingCanvasesInDrawOrder())
        CollectInDrawOrder(layer->GetGameObject(), true, objects);
    return objects;
}

}  // namespace engine

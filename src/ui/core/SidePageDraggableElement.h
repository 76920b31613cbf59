#pragma once
// SidePageDraggableElement: the panel of a side page, which a finger can drag back towards the
// edge it came from. It reports how far it is shown (OnProgress: 0 at the hide position, 1 at
// the show position) and, when a drag ends, whether the gesture hides the panel.
//
// Positions are the panel's local position (its pivot in the parent's local space, y up). The
// borders assume the usual set-up of a side panel: pivot and anchors in the centre, the parent's
// pivot in its centre. For a Left panel:
//   ShowPositionBorder = (0.5 panel width - 0.5 parent width, 0)   left edges together
//   HidePositionBorder = (-0.5 parent width - 0.5 panel width, 0)  just outside the left edge
// and the other sides mirror this onto their own edge (Right: x mirrored; Top, Bottom: the same
// along y with the heights). Widths and heights are the laid-out sizes, read when needed.
//
// Dragging (ignored while IsDraggable is false; the animator sets it):
//   begin  the current local position is remembered;
//   drag   the pointer's movement since the press, in the parent's local space, is added to it;
//          the result is limited -- past the show border it becomes the show border, past the
//          hide border the hide border, otherwise only the side's axis moves (the other
//          coordinate is 0) -- and the panel goes there, then ReportProgress();
//   end    a release that lies in the hiding direction from the press, by however little,
//          raises OnEndHideSwipe; any other release OnEndShowSwipe.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/core/Side.h"

namespace engine {
class RectTransform;
}

namespace app {

class SidePageDraggableElement : public engine::UIBehaviour,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler {
public:
    explicit SidePageDraggableElement(Side side = Side::Left) : _side(side) {}

    // Drags are ignored while false. Default false until the animator shows the panel.
    bool IsDraggable() const { return _isDraggable; }
    void SetIsDraggable(bool value) { _isDraggable = value; }
    // Set in the editor.
    Side GetSide() const { return _side; }
    void SetSide(Side side) { _side = side; }

    engine::Event<float> OnProgress;
    // A drag ended that does not hide the panel.
    engine::Event<> OnEndShowSwipe;
    // A drag ended with a hiding gesture.
    engine::Event<> OnEndHideSwipe;

    // Local positions of the fully shown and the fully hidden panel (see above).
    engine::Vector2 ShowPositionBorder() const;
    engine::Vector2 HidePositionBorder() const;
    // |P - H| / |S - H| for the current local position P; 1 when the borders coincide.
    float Progress() const;
    // Raises OnProgress with Progress().
    void ReportProgress();

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    // The moving axis (0: x, 1: y) and the sign of the hiding direction along it.
    int Axis() const;
    float HidingDirection() const;
    engine::Vector2 Limit(engine::Vector2 candidate) const;
    engine::Vector2 ParentSize() const;
    engine::Vector2 ToParentSpace(engine::Vector2 world) const;

    bool _isDraggable = false;
    Side _side;
    engine::Vector2 _beginDragPosition;
};

}  // namespace app

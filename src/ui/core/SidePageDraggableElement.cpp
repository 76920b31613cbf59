#include "ui/core/SidePageDraggableElement.h"

#include <cmath>

#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace app {
int SidePageDraggableElement::Axis() const { return _side == Side::Left || _side == Side::Right ? 0 : 1; }

float SidePageDraggableElement::HidingDirection() const {
    return _side == Side::Left || _side == Side::Bottom ? -1.0f : 1.0f;
}

engine::Vector2 SidePageDraggableElement::ParentSize() const {
    if (engine::RectTransform* parent = GetRectTransform().Parent()) return parent->Size();
    return {engine::LogicalScreenWidth(), engine::LogicalScreenHeight()};
}

engine::Vector2 SidePageDraggableElement::ShowPositionBorder() const {
    const int axis = Axis();
    const float half = 0.5f * engine::Coord(ParentSize(), axis) - 0.5f * engine::Coord(GetRectTransform().Size(), axis);
    engine::Vector2 border{0, 0};
    // The panel's edge on the parent's edge of its side.
    engine::Coord(border, axis) = HidingDirection() * half;
    return border;
}

engine::Vector2 SidePageDraggableElement::HidePositionBorder() const {
    const int axis = Axis();
    const float half = 0.5f * engine::Coord(ParentSize(), axis) + 0.5f * engine::Coord(GetRectTransform().Size(), axis);
    engine::Vector2 border{0, 0};
    engine::Coord(border, axis) = HidingDirection() * half;
    return border;
}

engine::Vector2 SidePageDraggableElement::Limit(engine::Vector2 candidate) const {
    const int axis = Axis();
    const float direction = HidingDirection();
    const engine::Vector2 show = ShowPositionBorder();
    const engine::Vector2 hide = HidePositionBorder();
    const float value = engine::Coord(candidate, axis);
    // The show test comes first, so a panel whose borders coincide counts as shown.
    if ((value - engine::Coord(show, axis)) * direction < 0) return show;
    if ((value - engine::Coord(hide, axis)) * direction > 0) return hide;
    engine::Vector2 limited{0, 0};
    engine::Coord(limited, axis) = value;
    return limited;
}

float SidePageDraggableElement::Progress() const {
    const engine::Vector2 show = ShowPositionBorder();
    const engine::Vector2 hide = HidePositionBorder();
    const float full = (show - hide).Length();
    if (full == 0) return 1;
    return (GetRectTransform().LocalPosition() - hide).Length() / full;
}

void SidePageDraggableElement::ReportProgress() { OnProgress.Invoke(Progress()); }

engine::Vector2 SidePageDraggableElement::ToParentSpace(engine::Vector2 world) const {
    if (engine::RectTransform* parent = GetRectTransform().Parent()) return parent->InverseTransformPoint(world);
    return world;
}

void SidePageDraggableElement::OnBeginDrag(engine::PointerEventData& /*data*/) {
    if (!_isDraggable) return;
    _beginDragPosition = GetRectTransform().LocalPosition();
}

void SidePageDraggableElement::OnDrag(engine::PointerEventData& data) {
    if (!_isDraggable) return;
    // The movement is measured in the space the local position lives in, so a scaled or turned
    // parent moves the panel under the finger.
    const engine::Vector2 moved = ToParentSpace(data.WorldPosition) - ToParentSpace(data.PressWorldPosition);
    GetRectTransform().SetLocalPosition(Limit(_beginDragPosition + moved));
    ReportProgress();
}

void SidePageDraggableElement::OnEndDrag(engine::PointerEventData& data) {
    if (!_isDraggable) return;
    // World positions have y up, like the local positions the borders are given in, so one
    // direction serves both.
    const float moved = engine::Coord(data.WorldPosition, Axis()) - engine::Coord(data.PressWorldPosition, Axis());
    if (moved * HidingDirection() > 0)
        OnEndHideSwipe.Invoke();
    else
        OnEndShowSwipe.Invoke();
}

}  // namespace app

#pragma once
// FixedScrollRect: a strip that shows one child of its content at a time and snaps to it.
//
// The current child (NowChild) is the one whose pivot sits on the window's pivot (the origin of
// the content's parent) when the strip is at rest. While the user drags, the current child
// follows the content: a neighbour becomes current once its distance to the content's position
// is below `newChildDistanceInPercents` times the current child's (with evenly spaced children
// and the default 0.25, after 80 % of the way). When the drag ends the strip steps one more
// child in the drag's direction (none for a tap) and glides there. Every change of the current
// child is reported by OnNowChildChanged, during a drag as well.
//
// States: idle (no target) -- OnBeginDrag --> dragging -- OnEndDrag --> gliding (target set)
// -- reached, or within sqrt(minLerpedMagnitude) of the target --> idle. A drag begun while
// gliding cancels the glide. SetChildWithLerp and its neighbours glide; SetChild jumps.
//
// The glide needs no tweens: each frame (LateUpdate) the content covers the fraction
// min(decelerationRate x frame seconds, 1) of the remaining way, slowing as it nears.
// When the content's children or size change, the current child is re-centred at once (idle)
// or becomes the glide's new target (gliding); nothing happens while dragging.
//
// The Left and Right keys step to the previous and the next child with a glide, as the strip's
// arrow buttons do (IArrowKeyHandler); at an end the key is taken and nothing moves.
//
// Put it on the object of a ScrollRectWithEvents that already has its content: when created it
// makes the scroll view unrestricted without inertia, takes its drag events and puts change
// notifiers on the content.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/ArrowKeyHandler.h"
#include "engine/ui/Geometry.h"

namespace engine {
class RectTransform;
struct PointerEventData;
}  // namespace engine

namespace app {

class ScrollRectWithEvents;

class FixedScrollRect : public engine::Component, public engine::IArrowKeyHandler {
public:
    // `decelerationRate`: glide speed, fraction of the remaining way per second (default 10).
    // `minLerpedMagnitude`: squared distance, content units, at which a glide ends (0.25).
    // `newChildDistanceInPercents`: how much nearer a neighbour must be to become current (0.25).
    explicit FixedScrollRect(float decelerationRate = 10, float minLerpedMagnitude = 0.25f,
                             float newChildDistanceInPercents = 0.25f)
        : _decelerationRate(decelerationRate),
          _minLerpedMagnitude(minLerpedMagnitude),
          _newChildDistanceInPercents(newChildDistanceInPercents) {}

    // The new current index.
    engine::Event<int> OnNowChildChanged;

    // Null once destroyed (or before Awake).
    ScrollRectWithEvents* ScrollRect() const { return _scrollRect.Get(); }

    // The current child's index, 0 at first.
    int NowChild() const { return _nowChild; }
    bool IsDragging() const { return _isDragging; }
    bool IsGliding() const { return _lerpTo.has_value(); }

    // Makes `index` current (ignored when negative or not a child) and puts the content there
    // at once. A glide in progress goes on.
    void SetChild(int index);
    // Makes `index` current (ignored as above) and glides to the current child.
    void SetChildWithLerp(int index);
    void SetPreviousChildWithLerp() { SetChildWithLerp(_nowChild - 1); }
    void SetNextChildWithLerp() { SetChildWithLerp(_nowChild + 1); }
    // After the content's children or size changed: lays the content out now and re-centres the
    // current child, or retargets the glide; nothing while dragging.
    void UpdateLerpToPosition();
    // Child 0 current (reported if it changes), no glide.
    void ToBaseState();
    bool OnArrowKey(engine::ArrowKey key) override;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetNowChild(int value);
    void OnContentChanged();
    int ChildCount() const;
    // The content's local position that puts child `index`'s pivot on the window's pivot;
    // none when that child has no layout rectangle (yet).
    std::optional<engine::Vector2> TargetOf(int index) const;
    void PutContentAt(engine::Vector2 position);

    void OnBeginDrag(const engine::PointerEventData& data);
    void OnDrag(const engine::PointerEventData& data);
    void OnEndDrag(const engine::PointerEventData& data);

    float _decelerationRate;
    float _minLerpedMagnitude;
    float _newChildDistanceInPercents;
    std::optional<engine::Vector2> _lerpTo;
    bool _isDragging = false;
    int _nowChild = 0;
    // A change of the content is looked at again in the next frame, on finished geometry: size
    // changes arrive in the middle of a layout pass, and a new child is announced before its
    // layout rectangle is added.
    bool _updateLerpPending = false;

    engine::Ref<ScrollRectWithEvents> _scrollRect;
    engine::Ref<engine::RectTransform> _content;
    engine::Subscription _beginDrag, _drag, _endDrag, _childrenChanged, _sizeChanged;
};

}  // namespace app

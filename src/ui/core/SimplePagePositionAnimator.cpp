/*
 * Slides a full-screen page between positions given as fractions of its canvas. Each transition
 * runs the base step, then plays a move from wherever the page is to the end of its own parameter;
 * the callback passed with the move finishes the transition.
 */
#include "ui/core/SimplePagePositionAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/PositionMove.h"

namespace app {

void SimplePagePositionAnimator::Awake() {
    SimplePageAnimator::Awake();
    _transform = engine::RectTransform::Find(GetGameObject());
}

engine::Vector2 SimplePagePositionAnimator::CanvasSize() const {
    // The parent of a full-screen page is its canvas; without one, the logical screen.
    engine::RectTransform* parent = _transform ? _transform->Parent() : nullptr;
    if (parent) return parent->Size();
    return {engine::LogicalScreenWidth(), engine::LogicalScreenHeight()};
}

void SimplePagePositionAnimator::SetLocalPosition(engine::Vector2 fraction) {
    if (_transform) _transform->SetLocalPosition(ScaledPosition(fraction, CanvasSize()));
}

std::shared_ptr<engine::Sequence> SimplePagePositionAnimator::BuildMove(const PositionAnimationParameter& parameter) {
    // With no rectangle to move, Play still receives a sequence and its end callback rather than
    // null.
    if (!_transform) return engine::Sequence::Create();
    return BuildPositionMove(*_transform, parameter, CanvasSize());
}

void SimplePagePositionAnimator::Show() {
    SimplePageAnimator::Show();
    SetLocalPosition(_animations.ShowAnimationParameters.AnimationStartPosition);
    Play(BuildMove(_animations.ShowAnimationParameters), [this] { InvokeOnShowAnimationEnd(); });
}

void SimplePagePositionAnimator::Hide() {
    SimplePageAnimator::Hide();
    Play(BuildMove(_animations.HideAnimationParameters), [this] { InvokeOnHideAnimationEnd(); });
}

void SimplePagePositionAnimator::MoveOut() {
    SimplePageAnimator::MoveOut();
    Play(BuildMove(_animations.MoveOutAnimationParameters), [this] { EndMoveOut(); });
}

void SimplePagePositionAnimator::MoveIn() {
    // Read before the base step, so it tells whether this call interrupts an animation.
    bool wasPlaying = IsNowPlayingAnyAnimation();
    SimplePageAnimator::MoveIn();
    // An interrupted page continues from where it is instead of jumping. With start (-1, 0), end
    // (0, 0), width 1080 and Duration 0.3, a page at x = -540 takes 0.15 seconds per tween.
    if (!wasPlaying) SetLocalPosition(_animations.MoveInAnimationParameters.AnimationStartPosition);
    Play(BuildMove(_animations.MoveInAnimationParameters), [this] { InvokeOnMoveInAnimationEnd(); });
}

}  // namespace app

#include "ui/core/SimplePagePositionAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

float Length(engine::Vector2 v) { return std::sqrt(v.X * v.X + v.Y * v.Y); }

}  // namespace

void SimplePagePositionAnimator::Awake() {
    SimplePageAnimator::Awake();
    _transform = engine::RectTransform::Find(GetGameObject());
}

engine::Vector2 SimplePagePositionAnimator::CanvasSize() const {
    // The parent of a full-screen page is its canvas; without one, the logical screen.
    engine::RectTransform* parent = _transform ? _transform->Parent() : nullptr;
    if (parent) return parent->Size();
    return {engine::LogicalScreenWidth, engine::LogicalScreenHeight};
}

engine::Vector2 SimplePagePositionAnimator::Scaled(engine::Vector2 fraction) const {
    engine::Vector2 canvas = CanvasSize();
    return {fraction.X * canvas.X, fraction.Y * canvas.Y};
}

void SimplePagePositionAnimator::SetLocalPosition(engine::Vector2 fraction) {
    if (_transform) _transform->SetLocalPosition(Scaled(fraction));
}

std::shared_ptr<engine::Sequence> SimplePagePositionAnimator::BuildMove(const PositionAnimationParameter& parameter) {
    auto sequence = engine::Sequence::Create();
    if (!_transform) return sequence;
    engine::Vector2 start = Scaled(parameter.AnimationStartPosition);
    engine::Vector2 end = Scaled(parameter.AnimationEndPosition);
    engine::Vector2 current = _transform->LocalPosition();
    float full = Length(end - start);
    float remaining = Length(end - current);
    // Start and end must differ; a record where they do not moves in no time once it is there.
    double duration = full > 0 ? parameter.GeneralParameters.Duration * remaining / full
                               : (remaining > 0 ? parameter.GeneralParameters.Duration : 0);
    auto x = engine::Tween::LocalX(*_transform, end.X, duration);
    x->SetEase(parameter.GeneralParameters.AnimationXPositionCurve);
    auto y = engine::Tween::LocalY(*_transform, end.Y, duration);
    y->SetEase(parameter.GeneralParameters.AnimationYPositionCurve);
    sequence->Append(x).Append(y);
    return sequence;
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
    bool wasPlaying = IsNowPlayingAnyAnimation();
    SimplePageAnimator::MoveIn();
    if (!wasPlaying) SetLocalPosition(_animations.MoveInAnimationParameters.AnimationStartPosition);
    Play(BuildMove(_animations.MoveInAnimationParameters), [this] { InvokeOnMoveInAnimationEnd(); });
}

}  // namespace app

/*
 * Turns a slide given in fractions of a unit size into tweens, with a duration that depends on how
 * far the transform still is from the end. The current position is read once, when the sequence is
 * built, so a later change of position does not alter the duration.
 */
#include "ui/core/PositionMove.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace app {

double PositionMoveDuration(const PositionAnimationParameter& parameter, engine::Vector2 unit,
                            engine::Vector2 current) {
    engine::Vector2 start = ScaledPosition(parameter.AnimationStartPosition, unit);
    engine::Vector2 end = ScaledPosition(parameter.AnimationEndPosition, unit);
    float full = (end - start).Length();
    float remaining = (end - current).Length();
    const double duration = parameter.GeneralParameters.Duration;
    // With the start at x = -400, the end at 0, the current x at -100 and a Duration of 0.4, each
    // tween takes 0.4 * 100 / 400 = 0.1 seconds. The ratio is not capped: a point farther from the
    // end than the start is takes longer than Duration.
    if (full > 0) return duration * remaining / full;
    return remaining > 0 ? duration : 0;
}

std::shared_ptr<engine::Sequence> BuildPositionMove(engine::RectTransform& transform,
                                                    const PositionAnimationParameter& parameter, engine::Vector2 unit) {
    engine::Vector2 end = ScaledPosition(parameter.AnimationEndPosition, unit);
    double duration = PositionMoveDuration(parameter, unit, transform.LocalPosition());
    auto x = engine::Tween::LocalX(transform, end.X, duration);
    x->SetEase(parameter.GeneralParameters.AnimationXPositionCurve);
    auto y = engine::Tween::LocalY(transform, end.Y, duration);
    y->SetEase(parameter.GeneralParameters.AnimationYPositionCurve);
    auto sequence = engine::Sequence::Create();
    sequence->Append(x).Append(y);
    return sequence;
}

}  // namespace app

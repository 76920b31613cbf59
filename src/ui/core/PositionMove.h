#pragma once
// The move of a rectangle to the end of a PositionAnimationParameter, shared by the animators
// that slide things: a sequence of a local x tween to the end and then a local y tween to it,
// each for the same duration with its own curve (so the move lasts twice that duration).
//
// Parameter positions are fractions of a unit size (a canvas, or the rectangle itself): p means
// the local position (p.x * unit.x, p.y * unit.y).

#include <memory>

#include "engine/core/Color.h"
#include "engine/tween/Tween.h"
#include "ui/core/PageAnimatorParameters.h"

namespace engine {
class RectTransform;
}

namespace app {

// Seconds of each of the two tweens of a move from `current` (local position): Duration scaled
// by the share of the full distance from the start to the end that is still to go, so a move
// that starts part-way takes the remaining fraction. A parameter whose start and end are the same
// point takes Duration from anywhere else and no time once it is there.
double PositionMoveDuration(const PositionAnimationParameter& parameter, engine::Vector2 unit, engine::Vector2 current);

// The move of `transform` from where it is to the parameter's end; not yet stored anywhere.
std::shared_ptr<engine::Sequence> BuildPositionMove(engine::RectTransform& transform,
                                                    const PositionAnimationParameter& parameter, engine::Vector2 unit);

// The parameter position `fraction` in local units.
inline engine::Vector2 ScaledPosition(engine::Vector2 fraction, engine::Vector2 unit) {
    return {fraction.X * unit.X, fraction.Y * unit.Y};
}

}  // namespace app

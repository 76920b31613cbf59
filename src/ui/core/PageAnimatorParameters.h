#pragma once
// The parameter records and assets of the page animators. Values are editor data, set when a
// template is built and read-only to the animators.
//
// Positions are fractions of the canvas size: (1, 0) is one canvas width to the right of the
// centre position, (0, 1) one canvas height above it (local space has y up).

#include "engine/core/Color.h"
#include "engine/tween/AnimationCurve.h"

namespace app {

struct GeneralAnimationPositionParameter {
    float Duration = 0.3f;  // seconds of a full move from start to end, per axis
    engine::AnimationCurve AnimationXPositionCurve = engine::AnimationCurve::Linear();  // normalised time -> progress
    engine::AnimationCurve AnimationYPositionCurve = engine::AnimationCurve::Linear();
};

struct PositionAnimationParameter {
    GeneralAnimationPositionParameter GeneralParameters;
    engine::Vector2 AnimationStartPosition;  // fractions of the canvas width and height
    engine::Vector2 AnimationEndPosition;
};

struct SimplePageAnimationParameters {
    PositionAnimationParameter ShowAnimationParameters;
    PositionAnimationParameter MoveOutAnimationParameters;
    PositionAnimationParameter MoveInAnimationParameters;
    PositionAnimationParameter HideAnimationParameters;
};

// The slide of one onboarding screen; positions are fractions of the screen's own width and
// height, not of the canvas.
struct OnboaringScreenAnimationParameters {
    PositionAnimationParameter ShowAnimationParameters;
    PositionAnimationParameter HideAnimationParameters;
};

struct AlphaAnimationParameter {
    float AnimationStartAlpha = 0;  // 0..1
    float Duration = 0.2f;          // seconds of a full fade from start to end
    engine::AnimationCurve AnimationAlphaCurve = engine::AnimationCurve::Linear();
    float AnimationEndAlpha = 1;  // 0..1
};

struct OverlayAnimationParameters {
    AlphaAnimationParameter ShowAnimationParameters;
    AlphaAnimationParameter HideAnimationParameters{1, 0.2f, engine::AnimationCurve::Linear(), 0};
};

}  // namespace app

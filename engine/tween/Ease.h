#pragma once
// The standard easing functions (normalised time 0..1 to progress). Tweens default to Linear;
// anything else an editor would draw is an AnimationCurve.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack
};

float Evaluate(Ease ease, float t);

}  // namespace engine

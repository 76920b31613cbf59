#pragma once
// AnimationCurve: a value over time given by keyframes with tangents, evaluated as a cubic
// Hermite spline between neighbouring keys -- the curves an animation editor draws. Before the
// first key and after the last the curve holds their values. An infinite tangent on either side
// of a segment makes it a step (the left key's value until the right key).
//
// Tweens use a curve as their ease: normalised time 0..1 to normalised progress (usually 0 at
// 0 and 1 at 1, but a curve may overshoot or come back).

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;   // slope arriving at the key (value per unit of time)
    float OutTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; keys at equal times keep their order.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    // Flat at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
    static AnimationCurve Constant(float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    void AddKey(Keyframe key);
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine

#include "ui/core/AlphaAnimatorFade.h"

#include <cmath>

#include "engine/ui/CanvasGroup.h"

namespace app {

std::shared_ptr<engine::Sequence> BuildAlphaFade(engine::CanvasGroup* group, const AlphaAnimationParameter& parameter) {
    auto sequence = engine::Sequence::Create();
    if (!group) return sequence;
    float full = std::abs(parameter.AnimationEndAlpha - parameter.AnimationStartAlpha);
    float remaining = std::abs(parameter.AnimationEndAlpha - group->Alpha());
    // Start and end must differ; a record where they do not fades in no time once it is there.
    double duration = full > 0 ? parameter.Duration * remaining / full : (remaining > 0 ? parameter.Duration : 0);
    auto fade = engine::Tween::Alpha(*group, parameter.AnimationEndAlpha, duration);
    fade->SetEase(parameter.AnimationAlphaCurve);
    sequence->Append(fade);
    return sequence;
}

}  // namespace app

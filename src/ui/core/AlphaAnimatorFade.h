#pragma once
// The fade both alpha animators build: one tween of a canvas group's alpha to the parameter's
// end alpha, with its curve, for d = Duration * |end - current alpha| / |end - start|, so a fade
// that starts part-way takes the remaining fraction of its duration.

#include <memory>

#include "engine/tween/Tween.h"
#include "ui/core/PageAnimatorParameters.h"

namespace engine {
class CanvasGroup;
}

namespace app {

// An empty sequence when there is no canvas group.
std::shared_ptr<engine::Sequence> BuildAlphaFade(engine::CanvasGroup* group, const AlphaAnimationParameter& parameter);

}  // namespace app

#pragma once
// The parameter asset of the side-page slide: one duration and the two ease curves, used for
// every move of the panel. Editor data.

#include "ui/core/PageAnimatorParameters.h"

namespace app {

struct SideMenuAnimationParameters {
    // Duration: seconds per axis of every move, whatever the distance left.
    GeneralAnimationPositionParameter AnimationParameters;
};

}  // namespace app

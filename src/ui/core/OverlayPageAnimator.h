#pragma once
// OverlayPageAnimator: marks the animators that overlay containers accept. Overlays show and
// hide; they never move out or in.

#include "ui/core/BasePageAnimator.h"

namespace app {

class OverlayPageAnimator : public BasePageAnimator {};

}  // namespace app

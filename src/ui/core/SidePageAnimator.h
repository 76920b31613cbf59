#pragma once
// SidePageAnimator: the base of the animators of side pages, overlays whose panel slides in
// from an edge of the screen.

#include "ui/core/OverlayPageAnimator.h"

namespace app {

class SidePageAnimator : public OverlayPageAnimator {};

}  // namespace app

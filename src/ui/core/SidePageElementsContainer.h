#pragma once
// SidePageElementsContainer: the container of an overlay whose panel slides in from a side. It
// adds nothing to an overlay's container; it marks the containers side pages accept.

#include "ui/core/OverlayPageElementsContainer.h"

namespace app {

class SidePageElementsContainer : public OverlayPageElementsContainer {};

}  // namespace app

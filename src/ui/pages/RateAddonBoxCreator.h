#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/RateAddonBox.h"

namespace app {

// The rate box's creator: registers itself as RateAddonBox::Creator when the scene is composed.
using RateAddonBoxCreator = RegisteringCreator<RateAddonBox, RateAddonBoxElementsContainer>;

}  // namespace app

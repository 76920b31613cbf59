#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/ReportBox.h"

namespace app {

// The report box's creator: registers itself as ReportBox::Creator when the scene is composed.
using ReportBoxCreator = RegisteringCreator<ReportBox, ReportBoxElementsContainer>;

}  // namespace app

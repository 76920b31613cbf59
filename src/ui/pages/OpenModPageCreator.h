#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/OpenModPage.h"

namespace app {

// The open-mod page's creator: registers itself as OpenModPage::Creator when the scene is composed.
using OpenModPageCreator = RegisteringCreator<OpenModPage, OpenModPageElementsContainer>;

}  // namespace app

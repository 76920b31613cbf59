#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/StartLoadingPage.h"

namespace app {

// The start-loading page's creator: registers itself as StartLoadingPage::Creator when the scene is composed.
using StartLoadingPageCreator = RegisteringCreator<StartLoadingPage, StartLoadingPageElementsContainer>;

}  // namespace app

#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/MyAddonsPage.h"

namespace app {

// The "My add-ons" page's creator: registers itself as MyAddonsPage::Creator when the scene is composed.
using MyAddonsPageCreator = RegisteringCreator<MyAddonsPage, MyAddonsPageElementsContainer>;

}  // namespace app

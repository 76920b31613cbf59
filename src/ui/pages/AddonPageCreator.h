#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/AddonPage.h"

namespace app {

// The add-on page's creator: registers itself as AddonPage::Creator when the scene is composed.
using AddonPageCreator = RegisteringCreator<AddonPage, AddonPageElementsContainer>;

}  // namespace app

#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/AddonsListPage.h"

namespace app {

// The add-ons list's creator: registers itself as AddonsListPage::Creator when the scene is composed.
using AddonsListPageCreator = RegisteringCreator<AddonsListPage, AddonsListPageElementsContainer>;

}  // namespace app

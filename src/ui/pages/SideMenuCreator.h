#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/SideMenu.h"

namespace app {

// The side menu's creator: registers itself as SideMenu::Creator when the scene is composed.
using SideMenuCreator = RegisteringCreator<SideMenu, SideMenuElementsContainer>;

}  // namespace app

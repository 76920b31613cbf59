/*
 * Passes SideMenu to ShowOverTopPage, leaving the choice of parent to it.
 */
#include "ui/pages/SideMenuButton.h"

#include "ui/pages/SideMenu.h"

namespace app {

void SideMenuButton::ShowSideMenu() { ShowOverTopPage<SideMenu>(); }

}  // namespace app

#pragma once
// SideMenuButton: put on a button to make it open the side menu over the topmost full-screen
// page (the main menu's top bar carries one).

#include "ui/pages/CommonButton.h"

namespace app {

class SideMenuButton : public CommonButton {
public:
    // What a tap does.
    void ShowSideMenu();

protected:
    void OnButtonClick() override { ShowSideMenu(); }
};

}  // namespace app

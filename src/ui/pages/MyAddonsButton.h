#pragma once
// MyAddonsButton: put on a button (the main menu's, the side menu's) to open the page of the
// add-ons sent or saved. No ad is asked for.

#include "ui/pages/CommonButton.h"

namespace app {

class MyAddonsButton : public CommonButton {
public:
    // What a tap does.
    void ShowMyAddons();

protected:
    void OnButtonClick() override { ShowMyAddons(); }
};

}  // namespace app

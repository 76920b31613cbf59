#pragma once
// AddonsListButton: put on a button (the main menu's) to open the add-ons list of the whole
// catalog. One tap in five, drawn at random, first asks for an interstitial (not awaited).

#include "ui/pages/CommonButton.h"

namespace app {

class AddonsListButton : public CommonButton {
public:
    // What a tap does.
    void ShowAddonsList();

protected:
    void OnButtonClick() override { ShowAddonsList(); }
};

}  // namespace app

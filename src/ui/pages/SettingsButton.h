#pragma once
// SettingsButton: put on a button to make it opens the settings page.

#include "ui/pages/CommonButton.h"

namespace app {

class SettingsButton : public CommonButton {
public:
    // What a tap does.
    void ShowSettings();

protected:
    void OnButtonClick() override { ShowSettings(); }
};

}  // namespace app

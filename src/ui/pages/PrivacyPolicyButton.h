#pragma once
// PrivacyPolicyButton: put on a button to make it opens the privacy policy page.

#include "ui/pages/CommonButton.h"

namespace app {

class PrivacyPolicyButton : public CommonButton {
public:
    // What a tap does.
    void ShowPrivacyPolicy();

protected:
    void OnButtonClick() override { ShowPrivacyPolicy(); }
};

}  // namespace app

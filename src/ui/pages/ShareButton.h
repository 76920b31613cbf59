#pragma once
// ShareButton: put on a button to make it shares the address of the app's store page.

#include "ui/pages/CommonButton.h"

namespace app {

class ShareButton : public CommonButton {
public:
    // What a tap does.
    void ShareApp();

protected:
    void OnButtonClick() override { ShareApp(); }
};

}  // namespace app

#pragma once
// RateUsButton: put on a button to make it opens the app's page in the store (never the in-app review).

#include "ui/pages/CommonButton.h"

namespace app {

class RateUsButton : public CommonButton {
public:
    // What a tap does.
    void RateUs();

protected:
    void OnButtonClick() override { RateUs(); }
};

}  // namespace app

#pragma once
// ContactUsButton: put on a button to make it opens the report box over the topmost full-screen page, to write to the
// app's makers.

#include "ui/pages/CommonButton.h"

namespace app {

class ContactUsButton : public CommonButton {
public:
    // What a tap does.
    void ShowReportBox();

protected:
    void OnButtonClick() override { ShowReportBox(); }
};

}  // namespace app

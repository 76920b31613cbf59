#pragma once
// SearchButton: put on a button (the main menu's search entry) to open the add-ons list of the
// whole catalog with its search field focused, ready to type. No ad is asked for: the user has
// not found anything yet.

#include "ui/pages/CommonButton.h"

namespace app {

class SearchButton : public CommonButton {
public:
    // What a tap does.
    void ShowSearch();

protected:
    void OnButtonClick() override { ShowSearch(); }
};

}  // namespace app

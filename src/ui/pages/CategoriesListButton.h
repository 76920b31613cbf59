#pragma once
// CategoriesListButton: put on a button (the main menu's, the side menu's) to open the categories
// list of every category of the catalog. No ad is asked for.

#include "ui/pages/CommonButton.h"

namespace app {

class CategoriesListButton : public CommonButton {
public:
    // What a tap does.
    void ShowCategoriesList();

protected:
    void OnButtonClick() override { ShowCategoriesList(); }
};

}  // namespace app

#pragma once
// FavoriteAddonsListButton: put on a button (the main menu's, the side menu's) to open the
// favourites list. No ad is asked for.

#include "ui/pages/CommonButton.h"

namespace app {

class FavoriteAddonsListButton : public CommonButton {
public:
    // What a tap does.
    void ShowFavoriteAddonsList();

protected:
    void OnButtonClick() override { ShowFavoriteAddonsList(); }
};

}  // namespace app

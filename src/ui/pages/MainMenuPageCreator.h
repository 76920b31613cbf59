#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/MainMenuPage.h"

namespace app {

// The main menu's creator: registers itself as MainMenuPage::Creator when the scene is composed.
using MainMenuPageCreator = RegisteringCreator<MainMenuPage, MainMenuPageElementsContainer>;

}  // namespace app

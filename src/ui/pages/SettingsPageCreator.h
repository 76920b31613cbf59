#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/SettingsPage.h"

namespace app {

// The settings page's creator: registers itself as SettingsPage::Creator when the scene is composed.
using SettingsPageCreator = RegisteringCreator<SettingsPage, SettingsPageElementsContainer>;

}  // namespace app

#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/SettingsPage.h"

namespace app {

// Registers itself as the settings page's creator when the scene is composed.
class SettingsPageCreator : public BaseCreator<SettingsPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { SettingsPage::Creator = this; }
    void OnDestroy() override {
        if (SettingsPage::Creator == this) SettingsPage::Creator = nullptr;
    }
};

}  // namespace app

#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/MainMenuPage.h"

namespace app {

// Registers itself as the main menu's creator when the scene is composed.
class MainMenuPageCreator : public BaseCreator<MainMenuPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { MainMenuPage::Creator = this; }
    void OnDestroy() override {
        if (MainMenuPage::Creator == this) MainMenuPage::Creator = nullptr;
    }
};

}  // namespace app

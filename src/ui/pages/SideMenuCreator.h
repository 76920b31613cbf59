#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/SideMenu.h"

namespace app {

// Registers itself as the side menu's creator when the scene is composed.
class SideMenuCreator : public BaseCreator<SideMenuElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { SideMenu::Creator = this; }
    void OnDestroy() override {
        if (SideMenu::Creator == this) SideMenu::Creator = nullptr;
    }
};

}  // namespace app

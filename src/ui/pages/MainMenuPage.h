#pragma once
// The main menu: the bottom page of the main stack for the whole run. The page itself has no
// behaviour; what the menu offers comes from self-contained button components on its template,
// so nothing of the container is wired.

#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/PlainPage.h"

namespace app {

class MainMenuPageElementsContainer : public SimplePageElementsContainer {};

class MainMenuPage : public PlainPage<MainMenuPageElementsContainer, MainMenuPage> {
public:
    explicit MainMenuPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {}

protected:
    void Wire(MainMenuPageElementsContainer&) override {}
};

}  // namespace app

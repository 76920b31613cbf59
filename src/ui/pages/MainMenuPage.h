#pragma once
// The main menu: the bottom page of the main stack for the whole run. The page itself has no
// behaviour; what the menu offers comes from self-contained button components on its template.

#include "engine/core/Ref.h"
#include "ui/core/ICreation.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/UISimplePage.h"

namespace app {

class MainMenuPageElementsContainer : public SimplePageElementsContainer {};

class MainMenuPage : public UISimplePage {
public:
    static inline ICreation<MainMenuPageElementsContainer>* Creator = nullptr;

    explicit MainMenuPage(SimplePageStack& mainPageStack) : UISimplePage(mainPageStack) {}

    // Null once disposed; made through Creator on first use. Nothing is wired.
    MainMenuPageElementsContainer* ElementsContainer();
    void Dispose() override;

protected:
    SimplePageElementsContainer* GetSimplePageElementsContainer() override { return ElementsContainer(); }

private:
    engine::Ref<MainMenuPageElementsContainer> _elementsContainer;
};

}  // namespace app

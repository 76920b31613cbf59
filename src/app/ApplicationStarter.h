#pragma once
// The start-up component: runs once when the scene starts. It starts the ads (the consent page
// comes first while a network needs consent), shows the start-loading page, and replaces it with
// the main menu when the user presses the loaded button.
//
// Start-up states: Consent (only when consent is needed) -> StartLoading -> Main menu, with the
// onboarding over it while it has never been closed.

#include "engine/core/Component.h"

namespace app {

class MainMenuPage;

class ApplicationStarter : public engine::Component {
public:
    void Start() override;

private:
    void LoadDataBase();
    void OnLoaded();
    void ShowMainPage();
    void ShowOnboardingIfRequired(MainMenuPage& menu);
};

}  // namespace app

#include "app/ApplicationStarter.h"

#include <memory>

#include "ads/AdsController.h"
#include "app/OnboardingRequirementController.h"
#include "app/SearchIndexStartup.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/MainMenuPage.h"
#include "ui/pages/OnboardingPage.h"
#include "ui/pages/StartLoadingPage.h"

namespace app {

// Until the ad networks join the ads controller no network asks for consent, so the ads start
// at once; the consent page takes its place here when they do.
void ApplicationStarter::Start() {
    if (auto* ads = AdsController::Instance()) ads->StartLoadingAds();
    LoadDataBase();
}

void ApplicationStarter::LoadDataBase() {
    auto& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<StartLoadingPage>(stack);
    page->OnLoadedButtonClick.Subscribe([this] { OnLoaded(); });
    stack.ShowLast(page);
    page->LoadDataBase();
    StartSearchIndexLoading();  // done well within the page's wait
}

void ApplicationStarter::OnLoaded() {
    SimplePageStack::PageStack().HideLast();
    ShowMainPage();
}

void ApplicationStarter::ShowMainPage() {
    auto& stack = SimplePageStack::PageStack();
    auto menu = std::make_shared<MainMenuPage>(stack);
    stack.ShowLast(menu);
    ShowOnboardingIfRequired(*menu);
}

// The main menu appears once a run, so a first-time user meets the onboarding once; closing it
// in any way writes the flag that keeps it away from then on.
void ApplicationStarter::ShowOnboardingIfRequired(MainMenuPage& menu) {
    if (!OnboardingRequirementController::IsRequierement() || !OnboardingPage::Creator) return;
    menu.LocalPageStack().ShowLast(std::make_shared<OnboardingPage>(menu));
}

}  // namespace app

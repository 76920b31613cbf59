#include "app/ApplicationStarter.h"

#include <memory>

#include "ads/AdsController.h"
#include "app/SearchIndexStartup.h"
#include "base/FolderToSave.h"
#include "base/OnboardingRequirementController.h"
#include "loaders/RawRequestLoader.h"
#include "store/CatalogUpdate.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/ConsentPage.h"
#include "ui/pages/MainMenuPage.h"
#include "ui/pages/OnboardingPage.h"
#include "ui/pages/StartLoadingPage.h"

namespace app {

// While a network has no stored consent the consent page comes first, alone on the stack: its
// accept (after the page has stored the choices) hides it, starts the ads and then the catalog.
void ApplicationStarter::Start() {
    // Copies cut short by a killed process are never finished; nothing is copying yet.
    RawRequestLoader::RemoveStaleTemporaryFiles(FolderToSave::FolderPath());
    auto* ads = AdsController::Instance();
    if (ads && ads->NeedShowConsentPage() && ConsentPage::Creator) {
        auto& stack = SimplePageStack::PageStack();
        auto page = std::make_shared<ConsentPage>(stack);
        page->OnAcceptButtonClick.Subscribe([] { SimplePageStack::PageStack().HideLast(); });
        page->OnAcceptButtonClick.Subscribe([] {
            if (auto* controller = AdsController::Instance()) controller->StartLoadingAds();
        });
        page->OnAcceptButtonClick.Subscribe([this] { LoadDataBase(); });
        stack.ShowLast(page);
        return;
    }
    if (ads) ads->StartLoadingAds();
    LoadDataBase();
}

void ApplicationStarter::LoadDataBase() {
    // A prepared catalog update is taken now, during the page's wait, before the copy reads it.
    if (auto update = CatalogUpdate::Current()) update->Start();
    auto& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<StartLoadingPage>(stack);
    page->OnLoadedButtonClick.Subscribe([this] { OnLoaded(); });
    page->SetSearchIndexLoad(&LoadSearchIndex);  // done well within the page's wait
    stack.ShowLast(page);
    page->LoadDataBase();
}

void ApplicationStarter::OnLoaded() {
    SimplePageStack::PageStack().HideLast();
    ShowMainPage();
}

void ApplicationStarter::ShowMainPage() {
    auto& stack = SimplePageStack::PageStack();
    auto menu = std::make_shared<MainMenuPage>(stack);
    stack.ShowLast(menu);
    // The start pages are behind: from here on the banner shows and focus may bring an ad.
    if (auto* ads = AdsController::Instance()) ads->SetAdsOverPagesAllowed(true);
    ShowOnboardingIfRequired(*menu);
}

// The main menu appears once a run, so a first-time user meets the onboarding once; closing it
// in any way writes the flag that keeps it away from then on.
void ApplicationStarter::ShowOnboardingIfRequired(MainMenuPage& menu) {
    if (!OnboardingRequirementController::IsRequierement() || !OnboardingPage::Creator) return;
    menu.LocalPageStack().ShowLast(std::make_shared<OnboardingPage>(menu));
}

}  // namespace app

// The consent page at start-up: when it comes, the toggles it offers, the flags its accept and
// its refuse store, and that nothing of advertising or the catalog starts before either; and the
// same page opened from Settings later, whose change counts from the next ad request.

#include <gmock/gmock.h>

#include "ads/AdmobController.h"
#include "app/ApplicationStarter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/templates/AdTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/ads/AdsFixture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/ConsentPage.h"
#include "ui/pages/ConsentPageCreator.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/SettingsPageCreator.h"
#include "ui/pages/StartLoadingPage.h"
#include "ui/pages/StartLoadingPageCreator.h"

namespace {

using app::ConsentPage;
using app::SimplePageStack;
using sdk::ads::AdFormat;
using sdk::ads::Network;

class ConsentTests : public test::AdsFixture {
protected:
    ConsentTests() {
        auto& canvases = engine::GameObject::Create("CanvasPool");
        canvases.AddComponent<app::CanvasCreator>(app::PageTemplates::Canvas());
        canvases.AddComponent<app::CanvasPool>();
        auto& creators = engine::GameObject::Create("PageCreators");
        creators.AddComponent<app::ConsentPageCreator>(app::AdTemplates::ConsentPage(app::AnimationSettings{}));
        creators.AddComponent<app::StartLoadingPageCreator>(
            app::PageTemplates::StartLoadingPage(app::AnimationSettings{}));
        creators.AddComponent<app::SettingsPageCreator>(app::PageTemplates::SettingsPage(app::AnimationSettings{}));
    }
    // Runs before the base destructor resets the runtime, so the remaining pages are hidden, and
    // get a second of frames, while their objects still exist. It also clears up after a failed
    // ASSERT, which returns from the test before the clean-up at the end of its loop.
    ~ConsentTests() override {
        while (!SimplePageStack::PageStack().IsEmpty()) SimplePageStack::PageStack().HideLast();
        Rt().RunFor(1);
    }

    // Makes the ads controller and the start-up as the scene does, and runs the first frames.
    app::AdsController& Start() {
        // The controller is made first, so it is already in the scene when the starter's component
        // is added.
        auto& ads = MakeAds();
        starter = &engine::GameObject::Create("ApplicationStarter");
        starter->AddComponent<app::ApplicationStarter>();
        // Callers look at the page stack right after this, so these frames must be enough for the
        // consent page or the loading page to come up.
        Rt().RunFor(0.5);
        return ads;
    }
    // The object made by the latest Start(), null before it. A test that calls Start() again
    // destroys this one first, since the pointer is simply overwritten.
    engine::GameObject* starter = nullptr;

    // Looks only at the last page and gives null when that is of another type, so the same call
    // fetches the page and proves that it has gone.
    static std::shared_ptr<ConsentPage> ShownConsentPage() {
        return std::dynamic_pointer_cast<ConsentPage>(SimplePageStack::PageStack().Last());
    }
    // Takes a StartLoadingPage at any depth of the stack as the sign, so a page shown above it
    // doesn't hide the answer.
    static bool CatalogStarted() {
        for (const auto& page : SimplePageStack::PageStack())
            if (std::dynamic_pointer_cast<app::StartLoadingPage>(page)) return true;
        return false;
    }
    static bool AdsStarted() { return sdk::applovin::ApplovinSdk::Consent().Initialized; }
    // Keeps the order of the toggles, so comparing the result with a list checks the order too,
    // which the tests rely on when they switch toggles by index.
    static std::vector<std::string> ToggleNames(app::ConsentPageElementsContainer& container) {
        std::vector<std::string> names;
        for (auto& toggle : container.Toggles()) names.push_back(toggle->AdController()->Name());
        return names;
    }
};

// Which networks a first start asks about, and what accepting their offered states stores.
TEST_F(ConsentTests, TheToggledNetworksAreThoseWithoutAStoredFlagAndAcceptStoresTheirStates) {
    // The two flags have opposite senses: "1" in applovinAfter is consent, while "1" in admobAfter
    // asks for non-personalised ads. Accepting with both toggles on therefore gives "1" and "0",
    // and refusing both gives "0" and "1". Refuse overrides toggles that are on, and a network
    // that wasn't asked about keeps its stored flag, as the last row shows with "1" and "1".
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> stored;
        std::vector<std::string> toggles;
        std::vector<bool> switchedTo;  // per toggle after settings; empty: as offered
        std::string applovinAfter, admobAfter;
        bool refuse = false;  // Refuse instead of Accept
    } cases[] = {
        {"nothing stored", {}, {"First network", "Second network"}, {}, "1", "0"},
        {"only the AdMob flag missing", {{"IsApplovinConsent", "0"}}, {"Second network"}, {}, "0", "0"},
        {"the first network refused", {}, {"First network", "Second network"}, {false, true}, "0", "0"},
        {"both refused", {}, {"First network", "Second network"}, {false, false}, "0", "1"},
        {"refused on the first layer", {}, {"First network", "Second network"}, {}, "0", "1", true},
        {"refused after switching one on", {}, {"First network", "Second network"}, {true, true}, "0", "1", true},
        {"refused with only AdMob asked", {{"IsApplovinConsent", "1"}}, {"Second network"}, {}, "1", "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedPreferenceStore store;
        ResetStandIns();
        // Written before Start(), because the stored flags decide whether the page comes and which
        // toggles it has.
        for (const auto& [key, value] : c.stored) engine::Preferences::SetString(key, value);
        auto& ads = Start();
        auto page = ShownConsentPage();
        ASSERT_NE(page, nullptr);
        auto* container = page->ElementsContainer();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(ToggleNames(*container), c.toggles);
        // The toggles exist and are on even while their list is hidden, which is why a row with an
        // empty switchedTo can accept without opening the settings.
        for (auto& toggle : container->Toggles()) EXPECT_TRUE(toggle->GetToggle()->IsOn());
        EXPECT_FALSE(container->TogglesScrollRect()->GetGameObject().ActiveSelf());
        if (!c.switchedTo.empty()) {
            container->SettingsButton()->OnClick.Invoke();
            EXPECT_TRUE(container->TogglesScrollRect()->GetGameObject().ActiveSelf());
            EXPECT_FALSE(container->PreviewTextScrollRect()->GetGameObject().ActiveSelf());
            EXPECT_FALSE(container->SettingsButton()->GetGameObject().ActiveSelf());
            for (size_t i = 0; i < c.switchedTo.size(); ++i)
                container->Toggles()[i]->GetToggle()->SetIsOn(c.switchedTo[i]);
        }
        // Neither the ads nor the catalog start while the page is up.
        Rt().RunFor(10);
        EXPECT_FALSE(AdsStarted());
        EXPECT_FALSE(CatalogStarted());
        // Needed beside AdsStarted(), which would not notice an AdMob request.
        EXPECT_EQ(Requests(Network::Admob, AdFormat::Interstitial), 0);

        (c.refuse ? container->RefuseButton() : container->AcceptButton())->OnClick.Invoke();
        Rt().RunFor(0.5);
        EXPECT_EQ(engine::Preferences::GetString("IsApplovinConsent"), c.applovinAfter);
        EXPECT_EQ(engine::Preferences::GetString("IsAdmobNpa"), c.admobAfter);
        // Every row ends with both flags stored, whichever were missing at first, so there is
        // nothing left to ask.
        EXPECT_FALSE(ads.NeedShowConsentPage());
        EXPECT_EQ(ShownConsentPage(), nullptr);
        EXPECT_TRUE(CatalogStarted());
        // The networks start with the choice just stored.
        const auto consent = sdk::applovin::ApplovinSdk::Consent();
        EXPECT_TRUE(consent.Initialized);
        EXPECT_EQ(consent.HasUserConsent, c.applovinAfter == "1");
        // The two AppLovin values are always opposites: a stored "0" means no user consent and
        // do-not-sell set.
        EXPECT_EQ(consent.DoNotSell, c.applovinAfter == "0");
        const auto extras = sdk::admob::MobileAds::ReceivedExtras(AdFormat::Interstitial);
        // Exactly one request since the reset shows that none went out before the choice; its
        // extras must carry the flag as stored.
        ASSERT_EQ(extras.size(), 1u);
        EXPECT_EQ(extras[0].at("npa"), c.admobAfter);

        while (!SimplePageStack::PageStack().IsEmpty()) SimplePageStack::PageStack().HideLast();
        // Both objects go before the next row makes its own pair. The frames that follow still run
        // with this row's store, which is a local of the loop body.
        engine::GameObject::Destroy(*starter);
        engine::GameObject::Destroy(ads.GetGameObject());
        Rt().RunFor(1);
    }
}

// It is the presence of the flags that skips the page, not their values: "1" for IsAdmobNpa is a
// refusal, and the ads start all the same.
TEST_F(ConsentTests, WithBothFlagsStoredTheAdsAndTheCatalogStartAtOnce) {
    engine::Preferences::SetString("IsApplovinConsent", "1");
    engine::Preferences::SetString("IsAdmobNpa", "1");
    Start();
    EXPECT_EQ(ShownConsentPage(), nullptr);
    EXPECT_TRUE(CatalogStarted());
    EXPECT_TRUE(AdsStarted());
}

// Settings lead to the choices at any time: the page shows every network with its stored choice,
// Accept or Refuse store the change under the same keys and leave the page, the back key leaves
// it unchanged, and the next request of each network carries the choice in force.
TEST_F(ConsentTests, AChoiceChangedFromSettingsCountsFromTheNextAdRequest) {
    enum class Way { SwitchAdmobOffAndAccept, Refuse, BackKey };
    // Each row starts from "1" and "0", both networks allowed. The first changes only the AdMob
    // flag, the second changes both, and the third expects the starting values back, so anything
    // the back key stored differently would show.
    const struct {
        const char* name;
        Way way;
        std::string applovinAfter, admobAfter;
    } cases[] = {
        {"AdMob switched off, accepted", Way::SwitchAdmobOffAndAccept, "1", "1"},
        {"refused", Way::Refuse, "0", "1"},
        {"left by the back key", Way::BackKey, "1", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedPreferenceStore store;
        ResetStandIns();
        // With both flags stored, the start-up doesn't ask, so the consent page found later can
        // only come from the Settings button.
        engine::Preferences::SetString("IsApplovinConsent", "1");
        engine::Preferences::SetString("IsAdmobNpa", "0");
        auto& ads = Start();
        auto& stack = SimplePageStack::PageStack();
        auto settings = std::make_shared<app::SettingsPage>(stack);
        stack.ShowLast(settings);
        Rt().RunFor(1);
        ASSERT_NE(settings->ElementsContainer()->ConsentChoicesButton(), nullptr);
        settings->ElementsContainer()->ConsentChoicesButton()->OnClick.Invoke();
        Rt().RunFor(1);
        auto page = ShownConsentPage();
        ASSERT_NE(page, nullptr);
        auto* container = page->ElementsContainer();
        // Both networks are listed although both have a stored flag, unlike at a first start,
        // where a stored flag removes the toggle.
        EXPECT_EQ(ToggleNames(*container), (std::vector<std::string>{"First network", "Second network"}));
        for (auto& toggle : container->Toggles()) EXPECT_TRUE(toggle->GetToggle()->IsOn());
        // Opened from Settings, the page begins at the toggles, so there is no settings button to
        // press first.
        EXPECT_TRUE(container->TogglesScrollRect()->GetGameObject().ActiveSelf());
        EXPECT_FALSE(container->SettingsButton()->GetGameObject().ActiveSelf());

        switch (c.way) {
            case Way::SwitchAdmobOffAndAccept:
                // Index 1 is "Second network", the AdMob one, as the name check above has
                // established.
                container->Toggles()[1]->GetToggle()->SetIsOn(false);
                container->AcceptButton()->OnClick.Invoke();
                break;
            case Way::Refuse:
                container->RefuseButton()->OnClick.Invoke();
                break;
            case Way::BackKey:
                page->OnEscapePressed();
                break;
        }
        Rt().RunFor(1);
        // The consent page lay on top of this same Settings page and must uncover it, whichever
        // way it was left.
        EXPECT_EQ(stack.Last(), settings);
        EXPECT_EQ(engine::Preferences::GetString("IsApplovinConsent"), c.applovinAfter);
        EXPECT_EQ(engine::Preferences::GetString("IsAdmobNpa"), c.admobAfter);
        // AppLovin holds the choice in the SDK, so it is read without a new request. AdMob
        // receives it with each request, so an interstitial has to be loaded before it can be
        // checked.
        EXPECT_EQ(sdk::applovin::ApplovinSdk::Consent().HasUserConsent, c.applovinAfter == "1");
        EXPECT_EQ(sdk::applovin::ApplovinSdk::Consent().DoNotSell, c.applovinAfter == "0");
        for (const auto& controller : ads.AdControllers())
            if (auto* admob = dynamic_cast<app::AdmobController*>(controller.get())) admob->InterAd->LoadAd();
        const auto extras = sdk::admob::MobileAds::ReceivedExtras(AdFormat::Interstitial);
        ASSERT_FALSE(extras.empty());
        // The last entry is the request just made; earlier ones date from before the change and
        // may carry the old value, "0".
        EXPECT_EQ(extras.back().at("npa"), c.admobAfter);

        while (!stack.IsEmpty()) stack.HideLast();
        engine::GameObject::Destroy(*starter);
        engine::GameObject::Destroy(ads.GetGameObject());
        Rt().RunFor(1);
    }
}

}  // namespace

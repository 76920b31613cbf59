#pragma once
// The scene advertising tests run on: a manual-clock runtime with the UI installed, an empty
// preference store, the SDK stand-ins reset (unscripted requests fill nothing, so only the
// scripts a test gives decide an outcome) and a small house-ad set without pictures.

#include <memory>

#include "ads/AdsController.h"
#include "ads/BannerSpace.h"
#include "base/EventExecutorInUpdate.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UISystem.h"
#include "sdk/ads/AdViews.h"
#include "sdk/ads/AdmobSdk.h"
#include "sdk/ads/ApplovinSdk.h"
#include "sdk/ads/StandIn.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/TempDir.h"

namespace test {

class AdsFixture : public RuntimeFixture {
protected:
    AdsFixture() : previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())) {
        engine::UISystem::Install(Rt());
        engine::GameObject::Create("AppServices").AddComponent<app::EventExecutorInUpdate>();
        ResetStandIns();
        sdk::ads::StandIn::SetMode(sdk::ads::AdsMode::None);
        sdk::ads::StandIn::SetHouseAds({House("First headline", "First maker"), House("Second headline", "")});
    }
    ~AdsFixture() override {
        runtime.reset();
        ResetStandIns();
        app::BannerSpace::SetHeight(0);
        engine::Paths::SetPackagedAssetsFolder(previousAssets);
    }

    static sdk::ads::HouseAd House(std::string headline, std::string advertiser) {
        sdk::ads::HouseAd ad;
        ad.Headline = std::move(headline);
        ad.Body = "A body";
        ad.Advertiser = std::move(advertiser);
        ad.CallToAction = "Open";
        ad.Link = "https://example.org/ad";
        return ad;
    }

    static void ResetStandIns() {
        sdk::ads::StandIn::Reset();
        sdk::applovin::ApplovinSdk::Reset();
        sdk::admob::MobileAds::Reset();
    }

    // Settings with every format of both networks switched on, the cool-downs 5 s.
    static app::GeneralAdSettings Settings() {
        app::GeneralAdSettings settings;
        settings.ApplovinSettings = {
            "First network", "https://example.org/privacy-1", "sdk-key", "al-open", "al-banner", "al-inter",
            "al-reward"};
        settings.AdmobSettings.MediatorName = "Second network";
        settings.AdmobSettings.PrivacyPolicyLink = "https://example.org/privacy-2";
        settings.AdmobSettings.Keys = {"app", "am-open", "am-banner", "am-inter", "am-reward", "am-native"};
        return settings;
    }

    // The ads controller of the scene, made as the scene makes it (not yet started).
    app::AdsController& MakeAds(app::GeneralAdSettings settings = Settings()) {
        auto& ads = engine::GameObject::Create("AdsController").AddComponent<app::AdsController>(std::move(settings));
        return ads;
    }

    void Script(sdk::ads::Network network, sdk::ads::AdFormat format, std::vector<sdk::ads::Outcome> outcomes) {
        sdk::ads::StandIn::Script(network, format, std::move(outcomes));
    }
    static int Requests(sdk::ads::Network network, sdk::ads::AdFormat format) {
        return sdk::ads::StandIn::Requests(network, format);
    }

    ScopedPreferenceStore preferences;
    TempDir assets;
    std::filesystem::path previousAssets;
};

}  // namespace test

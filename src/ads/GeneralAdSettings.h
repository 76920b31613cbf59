#pragma once
// The advertising settings asset: cool-downs and the per-network parameters. Read once at start
// from a packaged JSON asset; fields the asset leaves out keep the defaults below.

#include <filesystem>
#include <string>

namespace app {

struct AdmobKeys {
    std::string AppId;
    std::string AppOpenAdId;
    std::string BannerId;
    std::string InterstitialAdId;
    std::string RewardedAdId;
    std::string NativeAdId;
};

struct AdmobSettingsParameters {
    std::string MediatorName;  // shown on the consent page
    std::string PrivacyPolicyLink;
    AdmobKeys Keys;
    int NativeDisablerLayer = 0;  // layer mask of the native-ad click guard
};

struct ApplovinSettingsParameters {
    std::string MediatorName;
    std::string PrivacyPolicyLink;
    std::string SdkKey;
    // An empty unit id switches that format off for this network.
    std::string AppOpenAdUnitId;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
};

struct ThirdNetworkSettingParameters {
    std::string MediatorName;
    std::string PrivacyPolicyLink;
    std::string GameId;
};

struct GeneralAdSettings {
    bool IsTestAds = false;
    float InterAdCoolDown = 5;    // seconds after an interstitial before the next may show
    float RewardAdCoolDown = 5;   // seconds, rewarded ads
    float AppOpenAdCoolDown = 5;  // seconds, app-open ads
    ApplovinSettingsParameters ApplovinSettings;
    AdmobSettingsParameters AdmobSettings;
    ThirdNetworkSettingParameters ThirdNetworkSettings;

    // The packaged asset's key.
    static constexpr const char* AssetKey = "settings/GeneralAdSettings.json";
    // Reads the asset; throws engine::IOException when it cannot be read and
    // engine::ArgumentException (naming the file) when it is not valid JSON of this shape.
    static GeneralAdSettings Load(const std::filesystem::path& file);
};

}  // namespace app

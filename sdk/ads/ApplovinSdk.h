#pragma once
// Stand-in of the second network's SDK (the one the app calls AppLovin): the SDK addresses ads
// by ad-unit id and reports through global events per format, raised on the SDK's own thread.
// Loads complete after the latency StandIn gives them; shows draw the views of AdViews.h.
//
// Calls: main thread. Events: the SDK's thread (handlers must hand their work to the main
// thread themselves).

#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/StandIn.h"

namespace sdk::applovin {

enum class ErrorCode { NoFill, NetworkError, FullscreenAdAlreadyShowing, FullscreenAdNotReady, InternalError };
const char* ToString(ErrorCode code);

struct ErrorInfo {
    ErrorCode Code = ErrorCode::InternalError;
    std::string Message;
};

enum class BannerPosition { BottomCenter, TopCenter };

// What the SDK was told before it started, as the consent calls left it.
struct ConsentRecord {
    bool HasUserConsent = false;
    bool DoNotSell = false;
    bool IsAgeRestrictedUser = false;
    std::string SdkKey;
    bool Initialized = false;
};

// Events of one full-screen format. Arguments: the ad-unit id, then the event's detail.
struct FullScreenEvents {
    engine::Event<const std::string&> OnAdLoaded;
    engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailed;
    engine::Event<const std::string&, const ErrorInfo&> OnAdDisplayFailed;
    engine::Event<const std::string&> OnAdHidden;
    engine::Event<const std::string&> OnAdReceivedReward;  // rewarded ads only
};

class ApplovinSdk {
public:
    static engine::Event<> OnSdkInitialized;
    static engine::Event<const std::string&> OnBannerLoaded;
    static engine::Event<const std::string&, const ErrorInfo&> OnBannerLoadFailed;
    static FullScreenEvents Interstitial;
    static FullScreenEvents Rewarded;
    static FullScreenEvents AppOpen;

    static void SetHasUserConsent(bool value);
    static void SetDoNotSell(bool value);
    static void SetIsAgeRestrictedUser(bool value);
    static void SetSdkKey(const std::string& key);
    // Starts the SDK; OnSdkInitialized follows after a short while.
    static void InitializeSdk();

    // Creates (and starts loading) the banner of a unit; it stays out of sight until ShowBanner.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);
    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId);

    // For tests and tours: what the consent calls told the SDK, and the banner's visibility.
    static ConsentRecord Consent();
    static bool IsBannerShown(const std::string& adUnitId);
    // Tests: drops every ad, banner and record (not the event subscriptions).
    static void Reset();
};

}  // namespace sdk::applovin

#pragma once
// The AppLovin side of advertising: the network controller with its consent flag (preference
// "IsApplovinConsent": "1" consent, "0" refused) and the four ad units it puts first in every
// waterfall. The SDK addresses ads by ad-unit id and raises global events per format on its own
// thread; the units take them to the main thread through EventExecutorInUpdate, since they
// change the time scale and call page callbacks.
//
// Full-screen unit: Idle -> Loading (LoadAd) -> Ready (loaded event) -> Showing (ShowAd) ->
// result reported (hidden, reward or display failure) -> Loading again. A load failure enters
// Backing-off (RequestRetryDelayer, 2 s .. 64 s) and loads again when the wait ends. A rewarded
// ad hidden before its reward reports nothing and starts no load.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "ads/BaseAdController.h"
#include "ads/GeneralAdSettings.h"
#include "ads/RequestRetryDelayer.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Event.h"

namespace app {

class ApplovinController;

namespace applovin {

class BannerAd final : public IBanner {
public:
    explicit BannerAd(ApplovinController& controller);
    ~BannerAd() override;

    engine::Event<IBanner&>& OnLoadedEvent() override { return _onLoadedEvent; }
    void Show() override;
    void Hide() override;
    void LoadAd();

private:
    void OnLoaded();
    const std::string& UnitId() const;

    ApplovinController& _applovinController;
    engine::Event<IBanner&> _onLoadedEvent;
    std::vector<engine::Subscription> _subscriptions;
    bool _loadedHandled = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The full-screen formats differ only in the table of 6.4's kind: see the .cpp.
enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };

class FullScreenAd : public IAds {
public:
    ~FullScreenAd() override;

    void ShowAd(AdsResultAction resultAction) override;
    bool IsLoaded() const override;
    void LoadAd() override;

protected:
    FullScreenAd(ApplovinController& controller, FullScreenFormat format);

private:
    void OnAdResult(AdsResult result);
    void OnLoadedEvent();
    engine::Task<> OnFailedToLoad(std::string errorName);
    void OnDisplayFailed(const std::string& errorName);
    void OnHidden();
    void OnWatched();
    const std::string& UnitId() const;

    ApplovinController& _applovinController;
    FullScreenFormat _format;
    RequestRetryDelayer _retryDeleyer;
    AdsResultAction _resultAction;
    std::vector<engine::Subscription> _subscriptions;
    // Cancelled when the unit goes: a back-off wait never outlives it.
    engine::CancellationTokenSource _lifetime;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class InterAd final : public FullScreenAd {
public:
    explicit InterAd(ApplovinController& controller) : FullScreenAd(controller, FullScreenFormat::Interstitial) {}
};
class RewardAd final : public FullScreenAd {
public:
    explicit RewardAd(ApplovinController& controller) : FullScreenAd(controller, FullScreenFormat::Rewarded) {}
};
class AppOpenAd final : public FullScreenAd {
public:
    explicit AppOpenAd(ApplovinController& controller) : FullScreenAd(controller, FullScreenFormat::AppOpen) {}
};

}  // namespace applovin

class ApplovinController final : public BaseAdController {
public:
    static constexpr const char* IsConsentKey = "IsApplovinConsent";

    explicit ApplovinController(ApplovinSettingsParameters parameters);

    // Subscribes the first loads to the SDK's start, hands it the consent and starts it.
    void Initialize();

    void SetIsPersonalizeAds(bool value) override;
    bool NeedShowConsentPage() const override;
    std::string Name() const override { return Parameters.MediatorName; }
    std::string PrivacyPolicyLink() const override { return Parameters.PrivacyPolicyLink; }

    const ApplovinSettingsParameters Parameters;
    const std::shared_ptr<applovin::BannerAd> BannerAd;
    const std::shared_ptr<applovin::InterAd> InterAd;
    const std::shared_ptr<applovin::RewardAd> RewardAd;
    const std::shared_ptr<applovin::AppOpenAd> AppOpenAd;

private:
    engine::Subscription _initialized;
};

}  // namespace app

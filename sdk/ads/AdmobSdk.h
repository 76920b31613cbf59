#pragma once
// Stand-in of the first network's SDK (the one the app calls AdMob): ad objects loaded with a
// request, each reporting through its own events and callbacks, raised on the SDK's own thread;
// MobileAdsEventExecutor brings work to the main thread. Loads complete after the latency
// StandIn gives them; shows draw the views of AdViews.h; native ads hand their texts and
// pictures to the app, which draws them with its own widgets and registers them for clicks.
//
// Calls: main thread. Events and load callbacks: the SDK's thread.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/ads/StandIn.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace sdk::admob {

struct AdRequest {
    std::map<std::string, std::string> Extras;
    AdRequest& AddExtra(const std::string& key, const std::string& value) {
        Extras[key] = value;
        return *this;
    }
};

struct LoadAdError {
    std::string Message;
    const std::string& GetMessage() const { return Message; }
};

// The SDK's own main-thread executor: any thread.
class MobileAdsEventExecutor {
public:
    static void ExecuteInUpdate(std::function<void()> action);
};

class MobileAds {
public:
    // Starts the SDK; `done` runs on the SDK's thread once it has.
    static void Initialize(std::function<void()> done);
    // For tests: the extras of every request the SDK received, per format, oldest first.
    static std::vector<std::map<std::string, std::string>> ReceivedExtras(ads::AdFormat format);
    // Tests: drops every record and the loads in flight.
    static void Reset();
};

enum class AdPosition { Bottom, Top };
struct AdSize {
    int Width = 320, Height = 50;  // density-independent pixels
    static AdSize Banner() { return {}; }
};

class BannerView {
public:
    BannerView(const std::string& adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<const LoadAdError&> OnBannerAdLoadFailed;

    void LoadAd(const AdRequest& request);
    // Visibility; a banner is drawn only once it has loaded and while shown. Any thread.
    void Show();
    void Hide();
    bool IsShown() const;

private:
    struct Core;
    std::shared_ptr<Core> _core;
};

// A full-screen ad of one of the three formats, as a load hands it over.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<const std::string&> OnAdFullScreenContentFailed;  // the message

    bool CanShowAd() const { return _canShow && !_destroyed; }
    void Destroy() { _destroyed = true; }

protected:
    FullScreenAd(ads::AdFormat format, size_t house, ads::Presentation presentation)
        : _format(format), _house(house), _presentation(presentation) {}
    void Present(std::function<void()> rewarded);
    void FailLater(std::string message);

private:
    ads::AdFormat _format;
    size_t _house;
    ads::Presentation _presentation;
    bool _canShow = true;
    bool _destroyed = false;
    friend struct FullScreenLoading;
};

class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { Present({}); }
    InterstitialAd(size_t house, ads::Presentation presentation)
        : FullScreenAd(ads::AdFormat::Interstitial, house, presentation) {}
};

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

class RewardedAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // `earned` runs (on the SDK's thread) when the countdown has run out.
    void Show(std::function<void(Reward)> earned);
    RewardedAd(size_t house, ads::Presentation presentation)
        : FullScreenAd(ads::AdFormat::Rewarded, house, presentation) {}
};

class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show() { Present({}); }
    AppOpenAd(size_t house, ads::Presentation presentation)
        : FullScreenAd(ads::AdFormat::AppOpen, house, presentation) {}
};

// ---- Native ads ---------------------------------------------------------------------------

class AdLoader;

class NativeAd {
public:
    NativeAd(const ads::HouseAd& ad, std::weak_ptr<AdLoader> loader);

    const std::string& GetAdvertiserText() const { return _ad.Advertiser; }
    const std::string& GetBodyText() const { return _ad.Body; }
    const std::string& GetHeadlineText() const { return _ad.Headline; }
    const std::string& GetCallToActionText() const { return _ad.CallToAction; }
    // Null when the ad has no icon; empty when it has no images.
    std::shared_ptr<engine::Texture> GetIconTexture() const { return _icon; }
    const std::vector<std::shared_ptr<engine::Texture>>& GetImageTextures() const { return _images; }

    // The objects that show each asset: taps on them are the ad's clicks (while their box
    // collider, if they have one, is enabled). Each returns whether the object was taken.
    bool RegisterAdvertiserTextGameObject(engine::GameObject& object) { return Register(object); }
    bool RegisterBodyTextGameObject(engine::GameObject& object) { return Register(object); }
    bool RegisterHeadlineTextGameObject(engine::GameObject& object) { return Register(object); }
    bool RegisterCallToActionGameObject(engine::GameObject& object) { return Register(object); }
    bool RegisterIconImageGameObject(engine::GameObject& object) { return Register(object); }
    int RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects);

    // A click, as a tap on a registered object makes one: opens the link, raises the loader's
    // OnNativeAdClicked on the SDK's thread.
    void Click();

private:
    bool Register(engine::GameObject& object);

    friend class AdLoader;
    ads::HouseAd _ad;
    std::weak_ptr<NativeAd> _self;
    std::weak_ptr<AdLoader> _loader;
    std::shared_ptr<engine::Texture> _icon;
    std::vector<std::shared_ptr<engine::Texture>> _images;
};

class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    static std::shared_ptr<AdLoader> ForNativeAd(std::string adUnitId);

    engine::Event<const std::shared_ptr<NativeAd>&> OnNativeAdLoaded;
    engine::Event<const LoadAdError&> OnAdFailedToLoad;
    engine::Event<> OnNativeAdClicked;

    void LoadAd(const AdRequest& request);
    const std::string& AdUnitId() const { return _adUnitId; }

    explicit AdLoader(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

private:
    std::string _adUnitId;
};

}  // namespace sdk::admob

#pragma once
// The views the ad stand-ins show, drawn by the engine above the app: a banner at the bottom of
// the screen and the full-screen presentations. They are scene objects with canvases of their
// own (BannerSortingOrder, FullScreenSortingOrder: above every page, below the engine's own
// toast of system messages), named BannerAdView, InterstitialAdView, RewardedAdView and
// AppOpenAdView, their close buttons CloseAdButton, so tours can see and close them.
//
// A full-screen view takes every tap while it is up (the page under it gets none) and the back
// key once its close button shows. A tap on the ad itself (or its call-to-action) opens the
// house ad's link through the engine's URL opener, which opens nothing in a headless run.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "sdk/ads/StandIn.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace sdk::ads {

inline constexpr int BannerSortingOrder = 30000;
inline constexpr int FullScreenSortingOrder = 30100;
inline constexpr float BannerHeight = 150;  // logical pixels, the full screen width

// The decoded pictures of the house ads, shared by every view. Get answers at once: the sprite
// when it is decoded, else null (and the decoding starts on a worker thread).
class HousePictures {
public:
    static engine::SpritePtr Get(const std::string& assetPath);
    // Starts decoding every picture of the house set, so that no view waits for one.
    static void Warm();
};

// The full-screen formats.
enum class FullScreenKind { Interstitial, Rewarded, AppOpen };

struct FullScreenCallbacks {
    std::function<void()> Rewarded;    // the countdown of a rewarded ad ran out
    std::function<void(bool)> Closed;  // the view went; true when its reward was given
    std::function<void()> Clicked;     // the ad was tapped
};

// One full-screen presentation. States: Counting (close hidden, except for the rewarded ad,
// which may be closed early without its reward) -> Closable (countdown over: reward given,
// close shown) -> Closed (object destroyed, Closed raised once).
class FullScreenAdView final : public engine::Component {
public:
    // Seconds before the close button shows (interstitial), before the reward (rewarded).
    static constexpr double InterstitialCountdown = 3;
    static constexpr double RewardedCountdown = 5;

    // Builds the view over everything and returns it; null when another one is up already.
    static FullScreenAdView* Show(FullScreenKind kind, const HouseAd& ad, Presentation presentation,
                                  FullScreenCallbacks callbacks);
    // The view showing now, if any.
    static FullScreenAdView* Current();
    static const char* ObjectName(FullScreenKind kind);

    FullScreenKind Kind() const { return _kind; }
    bool IsCloseShown() const;
    bool IsRewarded() const { return _rewarded; }
    // Ends the presentation as the close button does.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Build(const HouseAd& ad);
    void CountdownOver();

    static inline FullScreenAdView* _current = nullptr;
    FullScreenKind _kind = FullScreenKind::Interstitial;
    Presentation _presentation = Presentation::WaitForUser;
    FullScreenCallbacks _callbacks;
    std::string _link;
    double _shownAt = 0;  // Runtime::Time() when the view was built
    double _countdown = 0;
    bool _rewarded = false;
    bool _closed = false;
    bool _countdownOver = false;
    int _frames = 0;
    engine::Ref<engine::GameObject> _close;
    engine::Ref<engine::Text> _countdownText;
};

// The banner of one network: made hidden, then shown and hidden by the network's calls.
class BannerView {
public:
    explicit BannerView(const HouseAd& ad, std::function<void()> clicked = {});
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void Show();
    void Hide();
    bool IsShown() const;

private:
    engine::Ref<engine::GameObject> _root;
};

// Opens a house ad's link through the engine's URL opener.
void OpenLink(const std::string& link);

}  // namespace sdk::ads

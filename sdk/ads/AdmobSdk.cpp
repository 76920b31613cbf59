/*
 * Plays the ad network's SDK in-process: each load records its extras, draws an outcome from
 * StandIn, waits the outcome's latency and then reports a fill or an error. Events and load
 * callbacks go through Raise to one SDK thread, while the views and textures come from AdViews. A
 * load remembers the generation it began in and ends silently if MobileAds::Reset has raised it
 * since. Banners keep one view and two flags that decide whether it is drawn. Full-screen ads can
 * be presented once, and native ads turn taps on registered objects into clicks.
 */
#include "sdk/ads/AdmobSdk.h"

#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "sdk/ads/AdViews.h"

namespace sdk::admob {
namespace {

using ads::AdFormat;
using ads::Network;
using ads::Outcome;
using ads::StandIn;

struct State {
    ads::SdkThread Thread{"admob-sdk"};
    // Held for access to Extras. Request lets go of it before asking StandIn for an outcome.
    std::mutex Mutex;
    std::map<AdFormat, std::vector<std::map<std::string, std::string>>> Extras;
    // Loads copy this number when they start. One begun at 1 finds 2 after a Reset and drops its
    // result.
    std::uint64_t Generation = 1;
    bool Initialized = false;
};

State& S() {
    static State state;
    return state;
}

// Callers pass lambdas that capture locals by reference, so this relies on RunAndWait returning
// only after the handler has run. The raising thread is held up meanwhile, so a handler must not
// block waiting for it.
void Raise(const std::function<void()>& raise) { S().Thread.RunAndWait(raise); }

// Records the request and decides its outcome.
Outcome Request(AdFormat format, const AdRequest& request) {
    {
        std::lock_guard lock(S().Mutex);
        S().Extras[format].push_back(request.Extras);
    }
    return StandIn::Next(Network::Admob, format);
}

// For outcomes other than Fill: NoFill has its own message, and the remaining kinds share the
// second one.
LoadAdError ErrorOf(const Outcome& outcome) {
    if (outcome.Result == Outcome::Kind::NoFill) return {"No fill."};
    return {"Internal error: the stand-in was told to fail this load."};
}

// A picture of the house set as a texture: the decoded file when there is one, a plain tile
// of the ad's colour while there is none yet; null when the ad has no such picture.
std::shared_ptr<engine::Texture> TextureOf(const std::string& path, std::uint32_t colour) {
    if (path.empty()) return nullptr;
    if (auto sprite = ads::HousePictures::Get(path)) return sprite->SourceTexture;
    // NativeAd asks for its textures once, in its constructor, so an ad given this tile keeps it
    // even after the picture has been decoded.
    return engine::Texture::Solid(8, 8, colour);
}

// Turns a tap on a registered object into the native ad's click, unless the object's collider
// is switched off (something of the app lies over it).
class NativeClickTarget final : public engine::Component, public engine::IPointerClickHandler {
public:
    // Setting another ad replaces the earlier one, so a reused slot clicks only for the ad
    // registered last.
    void SetAd(std::weak_ptr<NativeAd> ad) { _ad = std::move(ad); }
    void OnPointerClick(engine::PointerEventData&) override {
        if (auto* collider = GetGameObject().GetComponent<engine::BoxCollider>(); collider && !collider->Enabled())
            return;
        if (auto ad = _ad.lock()) ad->Click();
    }

private:
    std::weak_ptr<NativeAd> _ad;
};

}  // namespace

// Shared by the three full-screen formats. It stands outside the unnamed namespace because
// FullScreenAd names this very type as its friend.
struct FullScreenLoading {
    template <typename Ad>
    static void Load(AdFormat format, const AdRequest& request,
                     std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
        const Outcome outcome = Request(format, request);
        ads::AfterLatency(outcome.LatencyMs, [outcome, callback = std::move(callback), generation = S().Generation] {
            if (generation != S().Generation) return;
            if (outcome.Result == Outcome::Kind::Fill) {
                // Shared ownership is required: Present and FailLater use weak_from_this, which is
                // empty for an ad no shared_ptr owns, and its closing and failure events would
                // then be lost.
                auto ad = std::make_shared<Ad>(StandIn::NextHouseIndex(), outcome.Show);
                Raise([&] { callback(ad, std::nullopt); });
            } else {
                LoadAdError error = ErrorOf(outcome);
                Raise([&] { callback(nullptr, error); });
            }
        });
    }
};

// ---- MobileAds ----------------------------------------------------------------------------

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> action) {
    // With no current runtime the action is dropped, not run later.
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().Post(std::move(action));
}

void MobileAds::Initialize(std::function<void()> done) {
    S().Initialized = true;
    ads::HousePictures::Warm();
    ads::AfterLatency(100, [done = std::move(done), generation = S().Generation] {
        // An empty callback is allowed, and a Reset within the 100 ms cancels the call.
        if (generation != S().Generation || !done) return;
        Raise(done);
    });
}

std::vector<std::map<std::string, std::string>> MobileAds::ReceivedExtras(AdFormat format) {
    std::lock_guard lock(S().Mutex);
    // Returns a copy, so the caller can read it after the lock is released. A format with no
    // requests yet gives an empty list.
    return S().Extras[format];
}

void MobileAds::Reset() {
    std::lock_guard lock(S().Mutex);
    S().Extras.clear();
    S().Initialized = false;
    ++S().Generation;
}

// ---- BannerView ---------------------------------------------------------------------------

struct BannerView::Core {
    // Guards View, Loaded and Wanted, because Show and Hide may come from any thread. It is not
    // recursive, so it must be free when Apply is called or an event is raised.
    std::mutex Mutex;
    std::unique_ptr<ads::BannerView> View;
    bool Loaded = false;
    bool Wanted = false;
    bool Loading = false;

    // Main thread: draws what the flags say.
    void Apply() {
        std::lock_guard lock(Mutex);
        if (!View) return;
        if (Loaded && Wanted)
            View->Show();
        else
            View->Hide();
    }
    // Any thread.
    static void ApplySoon(const std::shared_ptr<Core>& core) {
        // A posted Apply reads the flags when it runs, not when it was posted: Show then Hide from
        // a worker ends hidden even if both posts run afterwards. The weak pointer lets a post
        // outlive its banner.
        if (engine::Runtime::HasCurrent() && engine::Runtime::Current().IsMainThread())
            core->Apply();
        else
            MobileAdsEventExecutor::ExecuteInUpdate([weak = std::weak_ptr<Core>(core)] {
                if (auto alive = weak.lock()) alive->Apply();
            });
    }
};

BannerView::BannerView(const std::string&, AdSize, AdPosition) : _core(std::make_shared<Core>()) {}

BannerView::~BannerView() {
    std::lock_guard lock(_core->Mutex);
    // The view is destroyed here and not left to the last owner of the core, since a pending
    // closure may be holding the core for a moment. Apply does nothing once View is null.
    _core->View.reset();
}

void BannerView::LoadAd(const AdRequest& request) {
    // A call during a load is ignored entirely: its extras are not recorded and no outcome is used
    // up.
    if (_core->Loading) return;
    _core->Loading = true;
    const Outcome outcome = Request(AdFormat::Banner, request);
    ads::AfterLatency(
        outcome.LatencyMs, [this, weak = std::weak_ptr<Core>(_core), outcome, generation = S().Generation] {
            auto core = weak.lock();
            if (!core || generation != S().Generation) return;
            core->Loading = false;
            if (outcome.Result == Outcome::Kind::Fill) {
                {
                    std::lock_guard lock(core->Mutex);
                    // Later fills keep the first view and its house ad. A later failure leaves
                    // Loaded set, so a banner already showing stays up.
                    if (!core->View)
                        core->View = std::make_unique<ads::BannerView>(StandIn::House(StandIn::NextHouseIndex()));
                    core->Loaded = true;
                }
                // Raised after the lock is released, because a handler may call Show or Hide,
                // which take the same mutex on the SDK's thread.
                Raise([&] { OnBannerAdLoaded.Invoke(); });
                core->Apply();
            } else {
                LoadAdError error = ErrorOf(outcome);
                Raise([&] { OnBannerAdLoadFailed.Invoke(error); });
            }
        });
}

void BannerView::Show() {
    {
        // The inner scope frees the mutex before ApplySoon, which may run Apply on this very
        // thread and lock it again.
        std::lock_guard lock(_core->Mutex);
        _core->Wanted = true;
    }
    Core::ApplySoon(_core);
}

void BannerView::Hide() {
    {
        std::lock_guard lock(_core->Mutex);
        _core->Wanted = false;
    }
    Core::ApplySoon(_core);
}

bool BannerView::IsShown() const {
    std::lock_guard lock(_core->Mutex);
    return _core->View && _core->View->IsShown();
}

// ---- Full-screen ads ----------------------------------------------------------------------

void FullScreenAd::Present(std::function<void()> rewarded) {
    if (!CanShowAd()) return;
    // Spent before the outcome is known: an ad that fails to display, or finds another one up,
    // cannot be shown again and has to be loaded anew.
    _canShow = false;
    if (_presentation == ads::Presentation::FailToDisplay) {
        FailLater("The stand-in was told not to display");
        return;
    }
    const auto kind = _format == AdFormat::Rewarded  ? ads::FullScreenKind::Rewarded
                      : _format == AdFormat::AppOpen ? ads::FullScreenKind::AppOpen
                                                     : ads::FullScreenKind::Interstitial;
    ads::FullScreenCallbacks callbacks;
    callbacks.Rewarded = [rewarded = std::move(rewarded)] {
        // Interstitial and app-open ads pass an empty function here.
        if (rewarded) Raise(rewarded);
    };
    // The app may drop the ad while it is up; its events then have nobody to reach.
    callbacks.Closed = [weak = weak_from_this()](bool) {
        if (auto self = weak.lock()) Raise([&] { self->OnAdFullScreenContentClosed.Invoke(); });
    };
    if (!ads::FullScreenAdView::Show(kind, StandIn::House(_house), _presentation, std::move(callbacks)))
        FailLater("Another ad is showing");
}

// Reports through AfterLatency with a delay of 0 instead of raising inside Present. If the ad is
// dropped before then, the event is not raised.
void FullScreenAd::FailLater(std::string message) {
    ads::AfterLatency(0, [weak = weak_from_this(), message] {
        if (auto self = weak.lock()) Raise([&] { self->OnAdFullScreenContentFailed.Invoke(message); });
    });
}

void InterstitialAd::Load(const std::string&, const AdRequest& request, LoadCallback callback) {
    FullScreenLoading::Load<InterstitialAd>(AdFormat::Interstitial, request, std::move(callback));
}

void RewardedAd::Load(const std::string&, const AdRequest& request, LoadCallback callback) {
    FullScreenLoading::Load<RewardedAd>(AdFormat::Rewarded, request, std::move(callback));
}

void RewardedAd::Show(std::function<void(Reward)> earned) {
    // This wrapper is never empty, so Present's own check cannot catch an empty callback and it is
    // tested again here. The reward is the default one, 1 of type coins.
    Present([earned = std::move(earned)] {
        if (earned) earned(Reward{});
    });
}

void AppOpenAd::Load(const std::string&, const AdRequest& request, LoadCallback callback) {
    FullScreenLoading::Load<AppOpenAd>(AdFormat::AppOpen, request, std::move(callback));
}

// ---- Native ads ---------------------------------------------------------------------------

NativeAd::NativeAd(const ads::HouseAd& ad, std::weak_ptr<AdLoader> loader)
    : _ad(ad), _loader(std::move(loader)), _icon(TextureOf(ad.IconPicture, ad.Colour)) {
    if (auto image = TextureOf(ad.ImagePicture, ad.Colour)) _images.push_back(std::move(image));
}

bool NativeAd::Register(engine::GameObject& object) {
    // An object registered twice, or reused for another ad, keeps a single click target, so one
    // tap does not count as two clicks.
    auto* target = object.GetComponent<NativeClickTarget>();
    if (!target) target = &object.AddComponent<NativeClickTarget>();
    // A weak link: the slot may outlive the ad it shows, and the other way round.
    target->SetAd(_self);
    if (auto* graphic = object.GetComponent<engine::Graphic>()) graphic->SetRaycastTarget(true);
    return true;
}

int NativeAd::RegisterImageGameObjects(const std::vector<engine::GameObject*>& objects) {
    int taken = 0;
    for (auto* object : objects)
        if (object && Register(*object)) ++taken;
    return taken;
}

void NativeAd::Click() {
    // The link opens even when the loader is gone; only the event needs it.
    ads::OpenLink(_ad.Link);
    if (auto loader = _loader.lock()) Raise([&] { loader->OnNativeAdClicked.Invoke(); });
}

std::shared_ptr<AdLoader> AdLoader::ForNativeAd(std::string adUnitId) {
    return std::make_shared<AdLoader>(std::move(adUnitId));
}

void AdLoader::LoadAd(const AdRequest& request) {
    const Outcome outcome = Request(AdFormat::Native, request);
    // The loader must be owned by a shared_ptr, as ForNativeAd makes it, or the weak pointer is
    // empty and the result is dropped. There is no guard against overlap: two calls in a row give
    // two results.
    ads::AfterLatency(outcome.LatencyMs, [weak = weak_from_this(), outcome, generation = S().Generation] {
        auto loader = weak.lock();
        if (!loader || generation != S().Generation) return;
        if (outcome.Result == Outcome::Kind::Fill) {
            auto ad = std::make_shared<NativeAd>(StandIn::House(StandIn::NextHouseIndex()), loader);
            // Set before the event, since a handler may register objects at once and Register
            // copies this pointer into their click targets.
            ad->_self = ad;
            Raise([&] { loader->OnNativeAdLoaded.Invoke(ad); });
        } else {
            LoadAdError error = ErrorOf(outcome);
            Raise([&] { loader->OnAdFailedToLoad.Invoke(error); });
        }
    });
}

}  // namespace sdk::admob

/*
 * Serves a show request from the first loaded source and blocks further ones while the cool-down
 * runs. The cool-down starts from the source's result callback, which may come after the waterfall
 * is gone, so the lifetime token guards it.
 */
#include "ads/AdWaterfallBaseClass.h"

#include "engine/async/Awaitables.h"

namespace app {

AdWaterfallBaseClass::~AdWaterfallBaseClass() { _lifetime.Cancel(); }

// The order of `_ads` is the priority: a later source is picked only when none before it is
// loaded.
IAds* AdWaterfallBaseClass::PickLoaded() const {
    for (const auto& ads : _ads)
        if (ads->IsLoaded()) return ads.get();
    return nullptr;
}

bool AdWaterfallBaseClass::IsLoaded() const { return PickLoaded() != nullptr; }

void AdWaterfallBaseClass::ShowAd(AdsResultAction resultAction) {
    if (!_isCoolDownEnd) {
        if (resultAction) resultAction(AdsResult::NotReady);
        return;
    }
    IAds* ads = PickLoaded();
    if (!ads) {
        if (resultAction) resultAction(AdsResult::NotReady);
        LoadAd();
        return;
    }
    // The token tells the callback whether the waterfall still exists when the result arrives.
    auto token = _lifetime.Token();
    ads->ShowAd([this, token, resultAction = std::move(resultAction)](AdsResult result) {
        if (resultAction) resultAction(result);
        // Checked after `resultAction`, since that callback may itself destroy the waterfall; no
        // member may be touched before this line.
        if (token.IsCancellationRequested()) return;
        // 1.5 seconds become 1500.
        int milliseconds = static_cast<int>(CoolDownSeconds() * 1000);
        engine::FireAndForget(WaitForCoolDown(milliseconds));
    });
}

void AdWaterfallBaseClass::LoadAd() {
    for (const auto& ads : _ads) ads->LoadAd();
}

void AdWaterfallBaseClass::AddLastToWaterfall(std::shared_ptr<IAds> ads) { _ads.push_back(std::move(ads)); }

engine::Task<> AdWaterfallBaseClass::WaitForCoolDown(int millieseconds) {
    _isCoolDownEnd = false;
    // Cancelled only by the waterfall's own destruction, after which `this` is gone.
    co_await engine::Delay(millieseconds, _lifetime.Token());
    _isCoolDownEnd = true;
}

}  // namespace app

#pragma once
// A waterfall holds, for one full-screen ad format, one ad unit per network in a fixed order and
// decides which of them serves a request.
//
// States: Ready (_isCoolDownEnd) --ShowAd, a source shows--> result delivered --> Cooling for
// the format's cool-down --> Ready. A request while Cooling gets NotReady at once. A rewarded ad
// closed without its reward delivers no result, so no cool-down starts.

#include <memory>
#include <vector>

#include "ads/AdsTypes.h"
#include "ads/GeneralAdSettings.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

class AdWaterfallBaseClass {
public:
    virtual ~AdWaterfallBaseClass();

    // Some source has an ad ready.
    virtual bool IsLoaded() const;
    // NotReady while cooling down (nothing is loaded then) or when no source is ready (then every
    // source is asked to load); otherwise the first ready source shows, and its result reaches
    // `resultAction` before the cool-down starts.
    virtual void ShowAd(AdsResultAction resultAction);
    // Asks every source, in order, for a new ad.
    virtual void LoadAd();
    virtual void AddLastToWaterfall(std::shared_ptr<IAds> ads);

    bool IsCoolDownEnd() const { return _isCoolDownEnd; }
    size_t SourceCount() const { return _ads.size(); }

protected:
    explicit AdWaterfallBaseClass(const GeneralAdSettings& adSettings) : _adSettings(adSettings) {}
    // This format's cool-down setting, in seconds.
    virtual float CoolDownSeconds() const = 0;
    engine::Task<> WaitForCoolDown(int millieseconds);

    GeneralAdSettings _adSettings;
    std::vector<std::shared_ptr<IAds>> _ads;

private:
    IAds* PickLoaded() const;
    bool _isCoolDownEnd = true;
    // Cancelled when the waterfall goes, so a cool-down timer never outlives it.
    engine::CancellationTokenSource _lifetime;
};

class InterAdWaterfall final : public AdWaterfallBaseClass {
public:
    explicit InterAdWaterfall(const GeneralAdSettings& adSettings) : AdWaterfallBaseClass(adSettings) {}

protected:
    float CoolDownSeconds() const override { return _adSettings.InterAdCoolDown; }
};

class RewardAdWaterfall final : public AdWaterfallBaseClass {
public:
    explicit RewardAdWaterfall(const GeneralAdSettings& adSettings) : AdWaterfallBaseClass(adSettings) {}

protected:
    float CoolDownSeconds() const override { return _adSettings.RewardAdCoolDown; }
};

class AppOpenAdWaterfall final : public AdWaterfallBaseClass {
public:
    explicit AppOpenAdWaterfall(const GeneralAdSettings& adSettings) : AdWaterfallBaseClass(adSettings) {}

protected:
    float CoolDownSeconds() const override { return _adSettings.AppOpenAdCoolDown; }
};

}  // namespace app

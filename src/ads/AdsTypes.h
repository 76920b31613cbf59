#pragma once
// The advertising vocabulary every page speaks: results, networks, and the two kinds of ad unit.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Event.h"

namespace app {

// Outcome of a full-screen ad request, delivered once to the caller's callback.
enum class AdsResult : std::int32_t { Watched = 0, NotReady = 1, Error = 2 };

// Which network a controller stands for. ThirdNetwork has no controller.
enum class AdsMediator : std::int32_t { Admob = 0, ThirdNetwork = 1, Applovin = 2 };

// Which kind of ad an add-on page puts in front of a download.
enum class RewardAdType : std::int32_t { InterAd = 0, RewardAd = 1 };

const char* ToString(AdsResult result);

using AdsResultAction = std::function<void(AdsResult)>;

// A full-screen ad unit of one network.
class IAds {
public:
    virtual ~IAds() = default;
    // Shows the ad; `resultAction` (may be empty) receives its result.
    virtual void ShowAd(AdsResultAction resultAction) = 0;
    // An ad is loaded and can be shown now.
    virtual bool IsLoaded() const = 0;
    // Requests a new ad.
    virtual void LoadAd() = 0;
};

// A banner unit of one network.
class IBanner {
public:
    virtual ~IBanner() = default;
    // Raised with the banner itself when it has loaded (the adapter hides it before raising).
    virtual engine::Event<IBanner&>& OnLoadedEvent() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace app

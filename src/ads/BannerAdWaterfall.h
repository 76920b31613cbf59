#pragma once
// The banner of whichever network reports a load first is the one used for the whole run; the
// others stay hidden. Show/Hide record whether the app wants the banner visible, so a banner
// that loads after Hide() stays hidden until Show(). While the banner is shown its strip is
// reserved at the bottom of the screen (BannerSpace), so the pages end above it.

#include <memory>
#include <vector>

#include "ads/AdsTypes.h"

namespace app {

class BannerAdWaterfall {
public:
    BannerAdWaterfall() = default;
    ~BannerAdWaterfall();
    BannerAdWaterfall(const BannerAdWaterfall&) = delete;
    BannerAdWaterfall& operator=(const BannerAdWaterfall&) = delete;

    void AddLastToWaterfall(std::shared_ptr<IBanner> banner);
    void Show();
    void Hide();

    IBanner* FirstLoadedBanner() const { return _firstLoadedBanner; }
    bool IsShow() const { return _isShow; }

private:
    void InitializeFirstLoadedBanner(IBanner& banner);
    void ReserveSpace();

    struct Source {
        std::shared_ptr<IBanner> Banner;
        engine::Subscription Loaded;
    };
    std::vector<Source> _bannerAds;
    IBanner* _firstLoadedBanner = nullptr;
    bool _isShow = true;
};

}  // namespace app

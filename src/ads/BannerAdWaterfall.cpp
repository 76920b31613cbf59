#include "ads/BannerAdWaterfall.h"

#include "ads/BannerSpace.h"
#include "sdk/ads/AdViews.h"

namespace app {

BannerAdWaterfall::~BannerAdWaterfall() {
    for (auto& source : _bannerAds) source.Banner->OnLoadedEvent().Unsubscribe(source.Loaded);
    BannerSpace::SetHeight(0);
}

void BannerAdWaterfall::ReserveSpace() {
    BannerSpace::SetHeight(_isShow && _firstLoadedBanner ? sdk::ads::BannerHeight : 0);
}

void BannerAdWaterfall::AddLastToWaterfall(std::shared_ptr<IBanner> banner) {
    Source source{banner, {}};
    source.Loaded = banner->OnLoadedEvent().Subscribe([this](IBanner& loaded) { InitializeFirstLoadedBanner(loaded); });
    _bannerAds.push_back(std::move(source));
}

void BannerAdWaterfall::InitializeFirstLoadedBanner(IBanner& banner) {
    for (auto& source : _bannerAds)
        if (source.Banner.get() == &banner) {
            banner.OnLoadedEvent().Unsubscribe(source.Loaded);
            source.Loaded = {};
        }
    if (_firstLoadedBanner) {
        banner.Hide();
        return;
    }
    _firstLoadedBanner = &banner;
    if (_isShow) banner.Show();
    ReserveSpace();
}

void BannerAdWaterfall::Show() {
    _isShow = true;
    if (_firstLoadedBanner) _firstLoadedBanner->Show();
    ReserveSpace();
}

void BannerAdWaterfall::Hide() {
    _isShow = false;
    if (_firstLoadedBanner) _firstLoadedBanner->Hide();
    ReserveSpace();
}

}  // namespace app

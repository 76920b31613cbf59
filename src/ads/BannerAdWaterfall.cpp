#include "ads/BannerAdWaterfall.h"

namespace app {

BannerAdWaterfall::~BannerAdWaterfall() {
    for (auto& source : _bannerAds) source.Banner->OnLoadedEvent().Unsubscribe(source.Loaded);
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
}

void BannerAdWaterfall::Show() {
    _isShow = true;
    if (_firstLoadedBanner) _firstLoadedBanner->Show();
}

void BannerAdWaterfall::Hide() {
    _isShow = false;
    if (_firstLoadedBanner) _firstLoadedBanner->Hide();
}

}  // namespace app

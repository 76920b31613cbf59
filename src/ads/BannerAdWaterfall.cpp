/*
 * Listens to every added banner until its first load; the first to report becomes the one Show and
 * Hide drive, and the reserved strip is recomputed after each change.
 */
#include "ads/BannerAdWaterfall.h"

#include "ads/BannerSpace.h"
#include "sdk/ads/AdViews.h"

namespace app {

BannerAdWaterfall::~BannerAdWaterfall() {
    _bannerAds.clear();
    BannerSpace::SetHeight(0);
}

void BannerAdWaterfall::ReserveSpace() {
    BannerSpace::SetHeight(_isShow && _firstLoadedBanner ? sdk::ads::BannerHeight : 0);
}

void BannerAdWaterfall::AddLastToWaterfall(std::shared_ptr<IBanner> banner) {
    Source source{std::move(banner), {}};
    source.Loaded =
        source.Banner->OnLoadedEvent().Listen([this](IBanner& loaded) { InitializeFirstLoadedBanner(loaded); });
    _bannerAds.push_back(std::move(source));
}

void BannerAdWaterfall::InitializeFirstLoadedBanner(IBanner& banner) {
    // A banner reports once: without this, a reload of the chosen banner would fall into the
    // branch below and hide it.
    for (auto& source : _bannerAds)
        if (source.Banner.get() == &banner) source.Loaded.Reset();
    if (_firstLoadedBanner) {
        banner.Hide();
        return;
    }
    _firstLoadedBanner = &banner;
    // With _isShow false the banner is chosen but left unshown until Show().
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

#include "ads/BaseAdController.h"

namespace app {

void BaseAdController::SetIsPersonalizeAds(bool value) {
    _isPersonalizeAds = value;
    if (OnPersonalizeAdsChange.HasListeners()) OnPersonalizeAdsChange.Invoke(value);
}

}  // namespace app

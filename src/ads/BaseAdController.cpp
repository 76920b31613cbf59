/*
 * Sets the runtime's time scale, and stores a consent choice before raising the event, so
 * listeners find the new value.
 */
#include "ads/BaseAdController.h"

#include "engine/runtime/Runtime.h"

namespace app {

void SetGameTimeScale(float scale) {
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().SetTimeScale(scale);
}

void BaseAdController::SetIsPersonalizeAds(bool value) {
    _isPersonalizeAds = value;
    if (OnPersonalizeAdsChange.HasListeners()) OnPersonalizeAdsChange.Invoke(value);
}

}  // namespace app

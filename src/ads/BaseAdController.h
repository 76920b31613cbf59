#pragma once
// The part every network controller shares: which network it is, and the user's consent to
// personalised ads for it.

#include <string>

#include "ads/AdsTypes.h"
#include "engine/core/Event.h"

namespace app {

class BaseAdController {
public:
    explicit BaseAdController(AdsMediator mediator) : _adsMediator(mediator) {}
    virtual ~BaseAdController() = default;

    AdsMediator GetAdsMediator() const { return _adsMediator; }

    virtual bool IsPersonalizeAds() const { return _isPersonalizeAds; }
    // Stores the value, then raises OnPersonalizeAdsChange. Network controllers also persist it.
    virtual void SetIsPersonalizeAds(bool value);
    virtual bool NeedShowConsentPage() const = 0;
    // The network's display name and privacy-policy address, for the consent page.
    virtual std::string Name() const = 0;
    virtual std::string PrivacyPolicyLink() const = 0;

    engine::Event<bool> OnPersonalizeAdsChange;

protected:
    bool _isPersonalizeAds = true;

private:
    AdsMediator _adsMediator;
};

// The game's clock while a full-screen ad covers it: 0 stops its tweens, 1 lets them run again.
// Does nothing when no runtime exists (a controller made in a test without one).
void SetGameTimeScale(float scale);

}  // namespace app

#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/PrivacyPolicyPage.h"

namespace app {

// Registers itself as the privacy policy page's creator when the scene is composed.
class PrivacyPolicyPageCreator : public BaseCreator<PrivacyPolicyPageElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { PrivacyPolicyPage::Creator = this; }
    void OnDestroy() override {
        if (PrivacyPolicyPage::Creator == this) PrivacyPolicyPage::Creator = nullptr;
    }
};

}  // namespace app

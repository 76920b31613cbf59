#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/PrivacyPolicyPage.h"

namespace app {

// The privacy policy page's creator: registers itself as PrivacyPolicyPage::Creator when the scene is composed.
using PrivacyPolicyPageCreator = RegisteringCreator<PrivacyPolicyPage, PrivacyPolicyPageElementsContainer>;

}  // namespace app

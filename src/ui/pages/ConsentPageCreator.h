#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/ConsentPage.h"

namespace app {

// The consent page's creator: registers itself as ConsentPage::Creator when the scene is composed.
using ConsentPageCreator = RegisteringCreator<ConsentPage, ConsentPageElementsContainer>;

}  // namespace app

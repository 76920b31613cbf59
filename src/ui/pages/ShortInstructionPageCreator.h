#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/ShortInstructionPage.h"

namespace app {

// The short instruction page's creator: registers itself as ShortInstructionPage::Creator when the scene is composed.
using ShortInstructionPageCreator = RegisteringCreator<ShortInstructionPage, ShortInstructionPageElementsContainer>;

}  // namespace app

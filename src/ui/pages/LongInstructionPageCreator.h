#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/LongInstructionPage.h"

namespace app {

// The long instruction page's creator: registers itself as LongInstructionPage::Creator when the scene is composed.
using LongInstructionPageCreator = RegisteringCreator<LongInstructionPage, LongInstructionPageElementsContainer>;

}  // namespace app

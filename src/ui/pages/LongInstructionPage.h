#pragma once
// The long instruction page: the whole explanation for one kind of content, opened from the
// short instruction page of that kind. Its only button is the back button.

#include "ui/pages/InstructionPage.h"
#include "ui/pages/InstructionPageElementsContainer.h"

namespace app {

class LongInstructionPageElementsContainer : public InstructionPageElementsContainer {};

class LongInstructionPage : public InstructionPage<LongInstructionPageElementsContainer, LongInstructionPage> {
public:
    using InstructionPage::InstructionPage;
};

}  // namespace app

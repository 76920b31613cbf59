/*
 * Routes the long-instruction button through the page's own event, whose handler opens the long
 * page with this page's kind on the same stack.
 */
#include "ui/pages/ShortInstructionPage.h"

#include "ui/pages/LongInstructionPage.h"

namespace app {

// The page owns the event, so the handler cannot outlive it.
ShortInstructionPage::ShortInstructionPage(SimplePageStack& mainPageStack) : InstructionPage(mainPageStack) {
    OnLongInstructionButtonClick.Subscribe([this] { OpenLongInstruction(); });
}

void ShortInstructionPage::Wire(ShortInstructionPageElementsContainer& container) {
    // This override replaces the base's wiring, so the base version has to be called explicitly.
    InstructionPage::Wire(container);
    RaiseOnClick(container.OnLongInstructionButton(), &ShortInstructionPage::OnLongInstructionButtonClick);
}

void ShortInstructionPage::OpenLongInstruction() {
    OpenInstructionPage<LongInstructionPage>(MainPageStack(), InstructionType());
}

}  // namespace app

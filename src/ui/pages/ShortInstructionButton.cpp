/*
 * Turns each pick in the drop-down on the same object into a short instruction page of the picked
 * kind.
 */
#include "ui/pages/ShortInstructionButton.h"

#include "engine/core/GameObject.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/InstructionsDropdown.h"
#include "ui/pages/ShortInstructionPage.h"

namespace app {

void ShortInstructionButton::Start() {
    _dropdown = GetGameObject().GetComponent<InstructionsDropdown>();
    // Without a drop-down on this object nothing is subscribed, and no page opens.
    if (InstructionsDropdown* dropdown = _dropdown.Get())
        _pick = dropdown->OnInstructionClick.Listen([this](InstructionType type) { ShowShortInstruction(type); });
}

void ShortInstructionButton::ShowShortInstruction(InstructionType type) {
    OpenInstructionPage<ShortInstructionPage>(SimplePageStack::PageStack(), type);
}

}  // namespace app

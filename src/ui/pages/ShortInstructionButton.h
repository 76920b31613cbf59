#pragma once
// ShortInstructionButton: put on the object of an InstructionsDropdown (the main menu's) to
// open the short instruction page of the kind the user picks, on the main page stack.
//
// A kind the page refuses (Shaders) throws out of the pick: the engine logs it as an escaped
// error and no page is shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/pages/InstructionType.h"

namespace app {

class InstructionsDropdown;

class ShortInstructionButton : public engine::Component {
public:
    // Listens to the InstructionsDropdown on the same object.
    void Start() override;

    // What a pick does.
    void ShowShortInstruction(InstructionType type);

private:
    engine::Ref<InstructionsDropdown> _dropdown;
    engine::Subscription _pick;
};

}  // namespace app

#pragma once
// The short instruction page: a few plain steps for one kind of content, and a button that
// opens the long instruction page for the same kind on the same stack. Opened by the
// instruction buttons (ShortInstructionButton) with the kind the user picked.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/pages/InstructionPage.h"
#include "ui/pages/InstructionPageElementsContainer.h"

namespace app {

class ShortInstructionPageElementsContainer : public InstructionPageElementsContainer {
public:
    engine::Button* OnLongInstructionButton() const { return _onLongInstructionButton.Get(); }
    // Template building only.
    void SetOnLongInstructionButton(engine::Button* button) { _onLongInstructionButton = button; }

private:
    engine::Ref<engine::Button> _onLongInstructionButton;
};

class ShortInstructionPage : public InstructionPage<ShortInstructionPageElementsContainer, ShortInstructionPage> {
public:
    // Opens the long instruction when OnLongInstructionButtonClick is raised.
    explicit ShortInstructionPage(SimplePageStack& mainPageStack);

    // Raised by the container's long-instruction button.
    engine::Event<> OnLongInstructionButtonClick;

protected:
    void Wire(ShortInstructionPageElementsContainer& container) override;

private:
    void OpenLongInstruction();
};

}  // namespace app

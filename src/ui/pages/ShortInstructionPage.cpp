#include "ui/pages/ShortInstructionPage.h"

#include "engine/ui/Button.h"
#include "ui/pages/LongInstructionPage.h"

namespace app {

// The page owns the event, so the handler cannot outlive it.
ShortInstructionPage::ShortInstructionPage(SimplePageStack& mainPageStack) : InstructionPage(mainPageStack) {
    OnLongInstructionButtonClick.Subscribe([this] { OpenLongInstruction(); });
}

void ShortInstructionPage::WireElementsContainer(ShortInstructionPageElementsContainer& container) {
    InstructionPage::WireElementsContainer(container);
    if (engine::Button* button = container.OnLongInstructionButton()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        button->OnClick.Subscribe([weak] {
            if (auto self = weak.lock()) static_cast<ShortInstructionPage&>(*self).OnLongInstructionButtonClick.Invoke();
        });
    }
}

void ShortInstructionPage::OpenLongInstruction() {
    OpenInstructionPage<LongInstructionPage>(MainPageStack(), InstructionType());
}

}  // namespace app

#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/DialogueBox.h"

namespace app {

// Registers itself as the dialogue box's creator when the scene is composed.
class DialogueBoxCreator : public BaseCreator<DialogueBoxElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { DialogueBox::Creator = this; }
    void OnDestroy() override {
        if (DialogueBox::Creator == this) DialogueBox::Creator = nullptr;
    }
};

}  // namespace app

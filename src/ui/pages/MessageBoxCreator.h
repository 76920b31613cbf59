#pragma once

#include "ui/core/BaseCreator.h"
#include "ui/pages/MessageBox.h"

namespace app {

// Registers itself as the message box's creator when the scene is composed.
class MessageBoxCreator : public BaseCreator<MessageBoxElementsContainer> {
public:
    using BaseCreator::BaseCreator;
    void Awake() override { MessageBox::Creator = this; }
    void OnDestroy() override {
        if (MessageBox::Creator == this) MessageBox::Creator = nullptr;
    }
};

}  // namespace app

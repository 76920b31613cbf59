#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/MessageBox.h"

namespace app {

// The message box's creator: registers itself as MessageBox::Creator when the scene is composed.
using MessageBoxCreator = RegisteringCreator<MessageBox, MessageBoxElementsContainer>;

}  // namespace app

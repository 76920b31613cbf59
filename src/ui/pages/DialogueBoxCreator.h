#pragma once

#include "ui/core/RegisteringCreator.h"
#include "ui/pages/DialogueBox.h"

namespace app {

// The dialogue box's creator: registers itself as DialogueBox::Creator when the scene is composed.
using DialogueBoxCreator = RegisteringCreator<DialogueBox, DialogueBoxElementsContainer>;

}  // namespace app

#pragma once
// The templates of the instruction pages' containers, with their content: for each kind of
// content (add-on packs, worlds, skins) a short list of steps and a long one, texts from the
// "Instructions" string table and a picture painted when the template is built.

#include "engine/core/Template.h"
#include "scene/AnimationSettings.h"

namespace app {

class LongInstructionPageElementsContainer;
class ShortInstructionPageElementsContainer;

struct InstructionPageTemplates {
    static engine::Template<ShortInstructionPageElementsContainer> ShortInstructionPage(
        const AnimationSettings& animations);
    static engine::Template<LongInstructionPageElementsContainer> LongInstructionPage(
        const AnimationSettings& animations);
};

}  // namespace app

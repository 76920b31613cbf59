#pragma once
// One block of an instruction page, as set on the page's template: a localized text, or a
// picture. A record with both is a text block; a record with neither adds nothing.

#include "engine/localization/LocalizedString.h"
#include "engine/ui/Sprite.h"

namespace app {

struct InstructionComponent {
    engine::LocalizedString Text;  // the block's text; empty: not a text block
    engine::SpritePtr Image;       // the block's picture; null: not an image block

    bool IsText() const { return !Text.IsEmpty(); }
    bool IsImage() const { return Image != nullptr; }
};

}  // namespace app

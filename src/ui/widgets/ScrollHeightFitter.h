#pragma once
// ScrollHeightFitter: keeps a block that holds scroll views between fixed parts (a heading above,
// a row of buttons below) no taller than the active view's content needs, up to a limit. A short
// text then has its buttons right below it instead of an empty band between them; a long one
// scrolls within the limit.
//
// The block's height (logical pixels) = min(content height of the first active view, `maxView`)
// + `fixed`; it is set in each late update, so a change of the text (another language) or of the
// active view (a page that swaps one view for another) is followed within a frame. The block
// stays where its anchors and pivot put it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace app {

class ScrollHeightFitter final : public engine::Component {
public:
    ScrollHeightFitter(std::vector<engine::ScrollRect*> views, float maxView, float fixed);

    void LateUpdate() override;

private:
    std::vector<engine::Ref<engine::ScrollRect>> _views;
    float _maxView;
    float _fixed;
    bool _fitted = false;
};

}  // namespace app

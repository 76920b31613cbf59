#pragma once
// PicturesBesideText: on a page column wide enough for two phone columns, stands the pictures
// beside the text instead of above it. It sits on the content of a vertical scroll view whose
// layout group stacks the pictures' rectangles (given, first among the children) above the
// texts. When the content is at least BesideFrom wide, the pictures leave the stack (they ignore
// layout) and stand at the content's top-left corner, one under the other, and the stack's left
// padding makes room for them: the texts, and whatever the page adds after them, form the column
// on the right. Narrower, the pictures are stacked again with the padding they had.
//
// The pictures scroll with the texts (they stay children of the content). Follows the content's
// width as it changes. Main thread only.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
}

namespace app {

class PicturesBesideText : public engine::UIBehaviour {
public:
    static constexpr float BesideFrom = 1800;  // logical pixels of content width

    // `pictures`: the rectangles to stand beside the text, top to bottom, each with a
    // LayoutElement giving its height; beside the text they are `width` wide (logical pixels).
    PicturesBesideText(std::vector<engine::RectTransform*> pictures, float width);

    bool IsBeside() const { return _beside; }

    void Start() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Apply();

    std::vector<engine::Ref<engine::RectTransform>> _pictures;
    float _width = 0;
    engine::RectOffset _stackedPadding;
    bool _beside = false;
    bool _started = false;
};

}  // namespace app

#pragma once
// CardColumns: lays the cards of a vertical list out as a grid whose column count follows the
// list's width. It sits on the list's scroll view and sets the columns of the vertical layout
// group of the scroll view's content: as many cards of at least MinCardWidth as the width holds
// after the group's padding, at least one. On a phone's 1080 the list stays one card a row; on
// the wider screen a wide window gets, the rows fill with cards side by side.
//
// It follows the view's size as it changes (a window resized, turned full screen), so a list
// made on a narrow screen becomes a grid, and back, without being made anew. Main thread only.

#include "engine/ui/UIBehaviour.h"

namespace engine {
class VerticalLayoutGroup;
}

namespace app {

class CardColumns : public engine::UIBehaviour {
public:
    static constexpr float MinCardWidth = 900;  // logical pixels; the phone's card is 984

    // The columns a list `width` wide holds, with `padding` (both sides) and `spacing` between
    // cards; at least 1.
    static int ColumnsFor(float width, float padding, float spacing);

    void Start() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Apply();
};

}  // namespace app

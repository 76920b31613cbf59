#pragma once
// StripFocus: the look of a snapping strip (FixedScrollRect) around its current child.
//
// - The cells of the strip's content fade with their distance from the window's centre: the
//   child at rest there is drawn in full and its neighbours paler, so the chosen one stands out
//   and the others read as the choices beside it. During a drag or a glide the fade follows the
//   cells, so a neighbour brightens as it nears the centre.
// - Each arrow button is dimmed and takes no taps while the strip has no child on its side:
//   the first and the last child look like the ends they are, rather than like a missing cell.
//
// It follows the strip by itself, after the strip has moved in the frame (LateUpdate). A cell
// is faded through a CanvasGroup of its own, added when the cell is first seen; an arrow
// through a CanvasGroup on the arrow's object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace app {

class FixedScrollRect;

class StripFocus : public engine::Component {
public:
    struct Look {
        float NeighbourAlpha = 0.55f;  // 0..1: a cell one step or more from the centre
        float EndArrowAlpha = 0.3f;    // 0..1: an arrow with no child on its side
    };
    StripFocus(FixedScrollRect* strip, engine::Button* previous, engine::Button* next, Look look)
        : _strip(strip), _previous(previous), _next(next), _look(look) {}

    void LateUpdate() override;

private:
    void FadeCells() const;
    void ShowArrow(engine::Button* arrow, bool hasChildOnItsSide) const;

    engine::Ref<FixedScrollRect> _strip;
    engine::Ref<engine::Button> _previous;
    engine::Ref<engine::Button> _next;
    Look _look;
};

}  // namespace app

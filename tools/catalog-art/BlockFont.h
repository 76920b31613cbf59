#pragma once
// A blocky 5 x 7 font for the initials on previews: each lit cell is drawn as a slightly
// rounded square, in the look of the game's blocks.

#include <string_view>

#include "Canvas.h"

namespace art {

// Width in pixels of `text` drawn with cells of `cell` pixels (one empty column between letters).
float BlockTextWidth(std::string_view text, float cell);

// Draws `text` (A-Z, 0-9, "&", "-", space; other characters draw as a space) with its top-left
// corner at (x, y). Cells touch, so letters are solid; with whole-pixel positions and cell
// sizes their edges are crisp. `grow` pixels widen every cell on all sides (rounded), which
// drawn first in another colour gives the letters an outline.
void DrawBlockText(Canvas& canvas, std::string_view text, float x, float y, float cell, Color color, float opacity = 1,
                   float grow = 0);

}  // namespace art

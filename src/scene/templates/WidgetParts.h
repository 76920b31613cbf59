#pragma once
// Small widgets drawn in the app's look that several templates share.
//
// LoadingDots: the app's "something is on its way" mark, a row of round dots whose one dark dot
// runs along the row (a HorizontalLoadingElement cycles the row's children). Used where a wait
// has no progress of its own to show: a card's preview while it loads, the start page's wait.

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

namespace app::parts {

inline constexpr int LoadingDotCount = 4;

// A white disc `size` pixels wide with smooth edges, to be tinted; painted once per size.
engine::SpritePtr DiscSprite(int size);

// A check box `size` pixels square with rounded corners: empty, a white box with a grey border;
// ticked, a green box with a white tick. Painted once per size and state.
engine::SpritePtr CheckBoxSprite(int size, bool ticked);

// A strip that goes from transparent at its top to `color` at its bottom, to be stretched over the
// lower edge of a scroll view whose text goes on below it. Painted once per colour.
engine::SpritePtr FadeToSprite(engine::Color color);

// A row of LoadingDotCount dots, each `dot` logical pixels wide, centred in `parent`, named
// "LoadingIndicator"; the lead dot is `color`, the others fade out behind it. Returns the row.
engine::RectTransform& LoadingDots(engine::RectTransform& parent, float dot, engine::Color color,
                                   float cooldownSeconds = 0.16f);

// A round mark `diameter` wide of `color`, its centre `centreFromTop` below the parent's top edge,
// with `glyph` in white in its middle: the failed look's "!" and similar signs.
engine::RectTransform& RoundMark(engine::RectTransform& parent, const char* name, float diameter, engine::Color color,
                                 const char* glyph, float centreFromTop);

// A switch for a toggle on `row`: a rounded track `width` x `height` at the row's right end,
// `inset` in from it, grey while off and `onColor` while on (the toggle's check mark), with a
// white knob that slides across. Adds the Toggle and a SwitchKnob to `row` and returns the toggle.
engine::Toggle& Switch(engine::RectTransform& row, float width, float height, float inset, engine::Color offColor,
                       engine::Color onColor);

}  // namespace app::parts

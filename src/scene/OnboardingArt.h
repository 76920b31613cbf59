#pragma once
// The pictures of the onboarding screens, painted ahead on other threads or, failing that, when
// the onboarding template is built: flat,
// anti-aliased shapes in the theme's colours on a transparent ground, so that they sit on the
// page's background.

#include "engine/ui/Sprite.h"

namespace app::onboardingart {

enum class Picture {
    Welcome,     // the app's tile among a pack, a world and a skin
    Browse,      // a phone with the list of add-on cards, one being tapped
    Download,    // an add-on's page whose download button hands a block to the game
    Favourites,  // cards kept with a heart
};
inline constexpr int PictureCount = 4;

// Width and height of every picture, logical pixels (the sprites draw one texture pixel each).
inline constexpr int PictureWidth = 840;
inline constexpr int PictureHeight = 620;

// Paints `picture` into a new sprite keyed "onboarding/<name>" for dumps. A picture begun by
// PaintAhead is taken from there (waited for if still being painted), once.
engine::SpritePtr Paint(Picture picture);
// Starts painting every picture on threads of its own, so that the frame that builds the
// onboarding does not paint. Call it once an onboarding is known to come (a first start); the
// pictures stay until an onboarding takes them. Any thread.
void PaintAhead();
// A white pill (a disc when square) `width` x `height` pixels, for tinted page indicators.
engine::SpritePtr Pill(int width, int height);

}  // namespace app::onboardingart

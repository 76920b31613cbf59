#pragma once
// The pictures of the onboarding screens, painted when the onboarding template is built: flat,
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

// Width and height of every picture, logical pixels (the sprites draw one texture pixel each).
inline constexpr int PictureWidth = 840;
inline constexpr int PictureHeight = 620;

// Paints `picture` into a new sprite keyed "onboarding/<name>" for dumps.
engine::SpritePtr Paint(Picture picture);
// A white pill (a disc when square) `width` x `height` pixels, for tinted page indicators.
engine::SpritePtr Pill(int width, int height);

}  // namespace app::onboardingart

#pragma once
// The look of the app: one colour scheme and one type scale, used by every template.

#include "engine/core/Color.h"

namespace app::theme {

using engine::Color;

// Colours: a calm off-white page, white cards, a grass-green primary and a warm accent.
inline constexpr Color Background = Color::FromHex(0xF3F5EF);
inline constexpr Color Surface = Color::FromHex(0xFFFFFF);
inline constexpr Color SurfaceBorder = Color::FromHex(0xDCE3D5);
inline constexpr Color Primary = Color::FromHex(0x3F8F3A);
inline constexpr Color PrimaryDark = Color::FromHex(0x2D6B2A);
inline constexpr Color OnPrimary = Color::FromHex(0xFFFFFF);
inline constexpr Color Accent = Color::FromHex(0xF2A33A);
inline constexpr Color TextPrimary = Color::FromHex(0x1E2A1D);
inline constexpr Color TextSecondary = Color::FromHex(0x5E6B5C);
inline constexpr Color Track = Color::FromHex(0xDDE5D6);
inline constexpr Color Danger = Color::FromHex(0xC8453A);
inline constexpr Color DangerSoft = Color::FromHex(0xF0C4BE);  // a failed bar's track
inline constexpr Color Scrim = Color::FromHex(0x0F1A0E99, true);
// The pictures' scenery: meadow hills under the sky.
inline constexpr Color Grass = Color::FromHex(0x6FBF4A);
inline constexpr Color Sky = Color::FromHex(0x9FD3F0);

// Type scale, logical pixels (the screen is 1080 wide).
inline constexpr float TitleSize = 72;
inline constexpr float HeadingSize = 54;
inline constexpr float BodySize = 42;
inline constexpr float CaptionSize = 34;

// Spacing, logical pixels.
inline constexpr float Gap = 24;
inline constexpr float Margin = 48;
inline constexpr float ButtonHeight = 150;
inline constexpr float TopBarHeight = 180;

}  // namespace app::theme

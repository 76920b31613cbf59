#pragma once
// LanguageWidgets: the templates of the language selection widgets and of a localized drop-down,
// in the app's look (scene/Theme.h). Each builder makes its widget under `parent`, centred in it
// at its natural size, and returns the widget's root rectangle for the caller to place.
//
//   LanguageSelection        984 x 300 card: the flag strip between two arrow buttons
//     ChosenLanguageFrame    the frame behind the middle cell, where the chosen language rests
//     LanguageScroll         the strip, three cells wide (ScrollRectWithEvents, FixedScrollRect,
//                            LanguageScroll)
//       Content              one LanguageScrollImage per language, made at start
//     PreviousLanguageButton, NextLanguageButton   dimmed, and taking no taps, at an end
//   (StripFocus on LanguageSelection fades the neighbours and dims the arrows)
//   LanguageSpriteDropdown   888 x 130 drop-down of flags and names (Dropdown,
//                            LanguageSpriteDropdown)
//   <name>                   880 x 150 drop-down of localized options (Dropdown,
//                            LocalizedDropdown); the caller adds the options

#include <string>

#include "engine/core/Template.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/localization/LocalizedString.h"

namespace engine {
class RectTransform;
}

namespace app {

class LanguageScrollImage;

struct LanguageWidgets {
    // The sprite-table entry whose per-language variants are the flags.
    static engine::LocalizedSprite FlagEntry() { return {"Flags", "Flag"}; }

    // The strip's geometry, logical pixels: one cell, the gap between cells, the card's height.
    static constexpr float FlagCellWidth = 236;
    static constexpr float FlagCellHeight = 276;
    static constexpr float FlagCellSpacing = 30;
    static constexpr float FlagStripHeight = 300;
    static constexpr float FlagDropdownWidth = 1080 - 4 * 48;

    // One flag of the strip, a cell: the flag picture with the language's own name under it, on
    // up to two lines.
    static engine::Template<LanguageScrollImage> FlagTemplate();

    // The flag strip: swipe or tap an arrow to choose the language.
    static engine::RectTransform& BuildFlagStrip(engine::RectTransform& parent);
    // The flag drop-down: the chosen language's flag and name; tap to pick another.
    static engine::RectTransform& BuildFlagDropdown(engine::RectTransform& parent);
    // A drop-down that shows `placeholder` until an option is picked.
    static engine::RectTransform& BuildLocalizedDropdown(engine::RectTransform& parent, std::string name,
                                                         engine::LocalizedString placeholder);
};

}  // namespace app

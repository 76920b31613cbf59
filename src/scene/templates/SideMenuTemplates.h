#pragma once
// The template of the side menu's container, and the parts of it the main menu shares: the
// button that opens the menu from a top bar, and the instructions drop-down.
//
//   SideMenuElementsContainer   full screen; canvas group, slide animator, container
//     BackgroundButton          the dimmed rest of the screen (fades with the panel), closes it
//     SideMenu                  the panel at the left edge, dragged back out to close; a column
//                               as tall as the screen, whose spare height the header and the
//                               rows share
//       Header                  the app's mark and name
//       FavoriteAddonsListButton, CategoriesListButton, ShortInstructionButton (the drop-down),
//       PrivacyPolicyButton, SettingsButton, ContactUsButton   one row each, each with its
//                               common-button component
//       Footer                  at the foot of the panel: a line, AppName, AppVersion

#include <string>

#include "engine/core/Template.h"
#include "scene/AnimationSettings.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace app {

class SideMenuElementsContainer;

struct SideMenuTemplates {
    static engine::Template<SideMenuElementsContainer> SideMenu(const AnimationSettings& animations);

    // The three-bar button at the left of `bar` that opens the side menu (SideMenuButton).
    static engine::Button& SideMenuButton(engine::RectTransform& bar);
    // The drop-down of the instruction kinds, named `name`, that opens the short instruction of
    // the picked kind (InstructionsDropdown with a ShortInstructionButton); the caller places it.
    static engine::RectTransform& InstructionsDropdown(engine::RectTransform& parent, std::string name);
};

}  // namespace app

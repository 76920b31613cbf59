/*
 * Ties the side menu's widgets to one outcome, hiding the menu. SetWidgets stores the references,
 * Awake looks up the animator, and Wire subscribes handlers that end in Close or, for a swipe, in
 * OnEscapePressed. Switching interaction off cuts the drop-down's listeners.
 */
#include "ui/pages/SideMenu.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "ui/core/LocalPageStack.h"
#include "ui/core/SidePageDraggableElement.h"
#include "ui/core/SidePagePositionAnimator.h"
#include "ui/pages/InstructionsDropdown.h"

namespace app {

void SideMenuElementsContainer::SetWidgets(const Widgets& widgets) {
    _favoritesButton = widgets.FavoritesButton;
    _myAddonsButton = widgets.MyAddonsButton;
    _categoriesButton = widgets.CategoriesButton;
    _instructionDropdown = widgets.InstructionDropdown;
    _privacyPolicyButton = widgets.PrivacyPolicyButton;
    _settingsButton = widgets.SettingsButton;
    _contactUsButton = widgets.ContactUsButton;
    _backgroundButton = widgets.BackgroundButton;
    _sideMenu = widgets.SideMenu;
}

void SideMenuElementsContainer::Awake() {
    OverlayPageElementsContainer::Awake();
    _animator = GetGameObject().GetComponent<SidePagePositionAnimator>();
}

void SideMenuElementsContainer::EnableInteraction(bool isEnable) {
    OverlayPageElementsContainer::EnableInteraction(isEnable);
    // Nothing here puts the removed listeners back when interaction is switched on again.
    if (isEnable) return;
    if (InstructionsDropdown* instructions = _instructionDropdown.Get())
        if (engine::Dropdown* dropdown = instructions->Dropdown()) dropdown->OnValueChanged.RemoveAllListeners();
}

void SideMenu::Wire(SideMenuElementsContainer& container) {
    // The handlers hold the page weakly: a shared pointer stored in a widget's listener would keep
    // the page alive for as long as that listener exists.
    std::weak_ptr<UIBasePage> weak = weak_from_this();
    auto close = [weak] {
        if (auto self = std::static_pointer_cast<SideMenu>(weak.lock())) self->Close();
    };
    if (engine::Button* button = container.FavoritesButton()) button->OnClick.Subscribe(close);
    // The event passes the picked kind, which closing does not need, so a small lambda drops it.
    if (InstructionsDropdown* instructions = container.InstructionDropdown())
        instructions->OnInstructionClick.Subscribe([close](InstructionType) { close(); });
    for (engine::Button* button :
         {container.CategoriesButton(), container.MyAddonsButton(), container.PrivacyPolicyButton(),
          container.SettingsButton(), container.ContactUsButton(), container.BackgroundButton()})
        if (button) button->OnClick.Subscribe(close);
    if (SidePageDraggableElement* panel = container.SideMenu())
        panel->OnEndHideSwipe.Subscribe([weak] {
            if (auto self = weak.lock()) self->OnEscapePressed();
        });
}

void SideMenu::Close() {
    // HideLast takes whichever overlay is on top, so without this check a repeated call could hide
    // a different one.
    if (!IsInStack()) return;
    if (std::shared_ptr<UISimplePage> parent = Parent()) parent->LocalPageStack().HideLast();
}

}  // namespace app

#pragma once
// SideMenu: the menu that slides in from the left over a page -- favourites, the instructions
// drop-down, the privacy policy, the settings and contacting the makers -- with a dimmed
// background over the rest of the screen. The menu only closes itself: whichever of them is
// used, it hides the parent's top overlay (this menu); the page a button leads to is opened by
// the common-button component placed on that button. A drag that pushes the panel back out
// closes the menu as the back key does.
//
// States: constructed -- ShowLast --> shown (panel slides in) -- a button, the background, a
// hiding swipe or the back key --> hiding (panel slides out) -- end of the slide --> disposed.
// The container is made on the first read of ElementsContainer, placed under the parent page's
// transform, and destroyed (not pooled) on Dispose.
//
// Callers: construct it with the page it covers and show it with ShowLast on that page's local
// stack (SideMenuButton does). Owned by std::shared_ptr, as every page.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/pages/OverlayBox.h"

namespace app {

class InstructionsDropdown;
class SidePageDraggableElement;
class SidePagePositionAnimator;

// Template order: CanvasGroup, the SidePagePositionAnimator, then this container; the widgets
// are handed over with SetWidgets.
class SideMenuElementsContainer : public OverlayPageElementsContainer {
public:
    struct Widgets {
        engine::Button* FavoritesButton = nullptr;
        app::InstructionsDropdown* InstructionDropdown = nullptr;
        engine::Button* PrivacyPolicyButton = nullptr;
        engine::Button* SettingsButton = nullptr;
        engine::Button* ContactUsButton = nullptr;
        engine::Button* BackgroundButton = nullptr;    // covers the area outside the panel
        SidePageDraggableElement* SideMenu = nullptr;  // the panel
        engine::Button* CategoriesButton = nullptr;
        engine::Button* MyAddonsButton = nullptr;
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets);

    engine::Button* FavoritesButton() const { return _favoritesButton.Get(); }
    engine::Button* CategoriesButton() const { return _categoriesButton.Get(); }
    engine::Button* MyAddonsButton() const { return _myAddonsButton.Get(); }
    app::InstructionsDropdown* InstructionDropdown() const { return _instructionDropdown.Get(); }
    engine::Button* PrivacyPolicyButton() const { return _privacyPolicyButton.Get(); }
    engine::Button* SettingsButton() const { return _settingsButton.Get(); }
    engine::Button* ContactUsButton() const { return _contactUsButton.Get(); }
    engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }
    SidePageDraggableElement* SideMenu() const { return _sideMenu.Get(); }
    // The panel's slide animator on the container's own object; null when the template has none.
    SidePagePositionAnimator* Animator() const { return _animator.Get(); }

    void Awake() override;
    // The base behaviour; switching off also drops every listener of the drop-down widget's
    // value change, so that a line picked while the menu slides out opens nothing.
    void EnableInteraction(bool isEnable) override;

private:
    engine::Ref<engine::Button> _favoritesButton;
    engine::Ref<engine::Button> _categoriesButton;
    engine::Ref<engine::Button> _myAddonsButton;
    engine::Ref<app::InstructionsDropdown> _instructionDropdown;
    engine::Ref<engine::Button> _privacyPolicyButton;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _contactUsButton;
    engine::Ref<engine::Button> _backgroundButton;
    engine::Ref<SidePageDraggableElement> _sideMenu;
    engine::Ref<SidePagePositionAnimator> _animator;
};

class SideMenu : public OverlayBox<SideMenuElementsContainer, SideMenu> {
public:
    explicit SideMenu(UISimplePage& parent) : OverlayBox(parent) {}

protected:
    // Every button, a line of the drop-down and the background close the menu; a hiding swipe
    // of the panel is the back key.
    void Wire(SideMenuElementsContainer& container) override;

private:
    // Hides the parent's top overlay, this menu, whatever the container's IsHideByEscape says;
    // nothing once the menu has left the stack (a second tap in the same frame).
    void Close();
};

}  // namespace app

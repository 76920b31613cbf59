#pragma once
// SettingsPage: the settings, a full-screen page whose only logic is going back; the settings
// themselves (the sound switch, the language) are widgets with components of their own on its
// template. Back and the back key leave it.
//
// Owned by std::shared_ptr, as every page.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/PlainPage.h"

namespace app {

class SettingsPageElementsContainer : public SimplePageElementsContainer {
public:
    // Template building only.
    void SetBackButton(engine::Button* button) { _backButton = button; }
    engine::Button* BackButton() const { return _backButton.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
};

class SettingsPage : public PlainPage<SettingsPageElementsContainer, SettingsPage> {
public:
    explicit SettingsPage(SimplePageStack& mainPageStack);

    engine::Event<> OnBackButtonClick;

protected:
    void Wire(SettingsPageElementsContainer& container) override;
};

}  // namespace app

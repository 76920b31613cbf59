#pragma once
// SettingsPage: the settings, a full-screen page; the sound switch and the language are widgets
// with components of their own on its template. The page itself shows the catalog in use (its
// version and date, when it was last checked for a new one and how that ended) and offers
// "Check now", which asks the catalog update for a check in the background; the lines follow the
// update's status while the page is open. "Ad choices" (ConsentChoicesButton) opens the consent
// page for changing the choice about personalised ads. Back and the back key leave it.
//
// Owned by std::shared_ptr, as every page.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/PlainPage.h"

namespace app {

class SettingsPageElementsContainer : public SimplePageElementsContainer {
public:
    struct CatalogWidgets {
        engine::LocalizedTextBinding* Version = nullptr;    // "Version {0}, published {1}" or the packaged one
        engine::LocalizedTextBinding* LastCheck = nullptr;  // "Last checked: {0}"
        engine::LocalizedTextBinding* Status = nullptr;     // how the last check ended
        engine::Text* Reason = nullptr;                     // why it failed, as the log says it
        engine::Button* CheckNowButton = nullptr;
    };

    // Template building only.
    void SetBackButton(engine::Button* button) { _backButton = button; }
    void SetCatalogWidgets(const CatalogWidgets& widgets);
    void SetConsentChoicesButton(engine::Button* button) { _consentChoices = button; }
    engine::Button* BackButton() const { return _backButton.Get(); }
    engine::Button* ConsentChoicesButton() const { return _consentChoices.Get(); }
    engine::LocalizedTextBinding* CatalogVersionText() const { return _version.Get(); }
    engine::LocalizedTextBinding* CatalogLastCheckText() const { return _lastCheck.Get(); }
    engine::LocalizedTextBinding* CatalogStatusText() const { return _status.Get(); }
    engine::Text* CatalogReasonText() const { return _reason.Get(); }
    engine::Button* CheckNowButton() const { return _checkNow.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::LocalizedTextBinding> _version;
    engine::Ref<engine::LocalizedTextBinding> _lastCheck;
    engine::Ref<engine::LocalizedTextBinding> _status;
    engine::Ref<engine::Text> _reason;
    engine::Ref<engine::Button> _checkNow;
    engine::Ref<engine::Button> _consentChoices;
};

class SettingsPage : public PlainPage<SettingsPageElementsContainer, SettingsPage> {
public:
    explicit SettingsPage(SimplePageStack& mainPageStack);

    engine::Event<> OnBackButtonClick;
    engine::Event<> OnCheckNowButtonClick;
    engine::Event<> OnConsentChoicesButtonClick;

    // Shows the catalog update's status on the page's catalog lines.
    void ShowCatalogStatus();

protected:
    void Wire(SettingsPageElementsContainer& container) override;

private:
    engine::Subscription _catalogStatus;
};

}  // namespace app

#pragma once
// ConsentPage: the first page of a run while an ad network has no stored consent. It shows an
// explanatory text with Accept and Refuse side by side, and Settings; Settings replaces the text by
// one toggle per network that still needs consent (personalised ads on or off, the network's name,
// a link to its privacy policy) -- one way, there is no way back. Accept stores every toggle's
// state as its network's consent flag; Refuse switches every toggle off and then goes Accept's way,
// so only non-personalised ads are asked for; the start-up then hides the page and starts the ads
// and the catalog.
//
// The same page lets the user change the choice later (Visit::Change, ShowChoices: from Settings
// and the privacy policy): it opens on the toggles of every network, each showing the stored
// choice; Accept or Refuse stores and leaves the page, the back key leaves it as it was. The
// networks read the flag for each new request, so a change counts from the next ad asked for.
//
// AdsToggle is the component of one network's row.

#include <vector>

#include "ads/BaseAdController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/PlainPage.h"

namespace app {

class AdsToggle final : public engine::Component {
public:
    struct Widgets {
        engine::Toggle* Toggle = nullptr;
        engine::Text* MediatorText = nullptr;
        engine::Button* PrivacyPolicyButton = nullptr;
    };
    // Template building only; the privacy-policy button opens the network's policy from then on.
    void SetWidgets(const Widgets& widgets);

    BaseAdController* AdController() const { return _adController; }
    // The toggle takes the controller's flag, the label its name.
    void SetAdController(BaseAdController* controller);
    // The controller's flag takes the toggle's state (and the network stores it).
    void ApplyToggleStateToAds();
    engine::Toggle* GetToggle() const { return toggle.Get(); }

private:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Text> mediatorText;
    engine::Ref<engine::Button> privacyPolicyButton;
    BaseAdController* _adController = nullptr;
};

class ConsentPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* SettingsButton = nullptr;
        engine::Button* AcceptButton = nullptr;
        engine::Button* RefuseButton = nullptr;
        engine::ScrollRect* PreviewTextScrollRect = nullptr;
        engine::ScrollRect* TogglesScrollRect = nullptr;
        engine::Template<AdsToggle> ToggleTemplate;
    };
    // Template building only.
    void SetWidgets(Widgets widgets) {
        _settingsButton = widgets.SettingsButton;
        _acceptButton = widgets.AcceptButton;
        _refuseButton = widgets.RefuseButton;
        _previewTextScrollRect = widgets.PreviewTextScrollRect;
        _togglesScrollRect = widgets.TogglesScrollRect;
        _toggleTemplate = std::move(widgets.ToggleTemplate);
    }

    std::vector<engine::Ref<AdsToggle>>& Toggles() { return _toggles; }
    engine::Button* SettingsButton() const { return _settingsButton.Get(); }
    engine::Button* AcceptButton() const { return _acceptButton.Get(); }
    engine::Button* RefuseButton() const { return _refuseButton.Get(); }
    engine::ScrollRect* PreviewTextScrollRect() const { return _previewTextScrollRect.Get(); }
    engine::ScrollRect* TogglesScrollRect() const { return _togglesScrollRect.Get(); }
    const engine::Template<AdsToggle>& ToggleTemplate() const { return _toggleTemplate; }

private:
    std::vector<engine::Ref<AdsToggle>> _toggles;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Button> _refuseButton;
    engine::Ref<engine::ScrollRect> _previewTextScrollRect;
    engine::Ref<engine::ScrollRect> _togglesScrollRect;
    engine::Template<AdsToggle> _toggleTemplate;
};

class ConsentPage : public PlainPage<ConsentPageElementsContainer, ConsentPage> {
public:
    // Why the page is shown: the first start's question, or the user changing the choice.
    enum class Visit { FirstStart, Change };

    explicit ConsentPage(SimplePageStack& mainPageStack, Visit visit = Visit::FirstStart);

    // Shows the page for changing the choice on top of `mainPageStack`.
    static void ShowChoices(SimplePageStack& mainPageStack);

    engine::Event<> OnAcceptButtonClick;
    engine::Event<> OnRefuseButtonClick;
    engine::Event<> OnSettingsButtonClick;

    Visit GetVisit() const { return _visit; }

    // One toggle per network controller that still needs consent (every controller when the
    // choice is being changed), in the controllers' order.
    void CreateTogglesForEveryAd();

protected:
    void Wire(ConsentPageElementsContainer& container) override;

private:
    void ApplyAllTogglesState();
    void SwitchAllTogglesOff();

    Visit _visit;
};

}  // namespace app

/*
 * Shows one personalized-ads toggle per ad controller and writes the toggles back when the choice
 * is accepted. The constructor subscribes the page's own handlers to three events, and Wire makes
 * the buttons raise them. A toggle starts from its controller's current setting, and the
 * controller is left as it is until OnAcceptButtonClick runs ApplyAllTogglesState. Refusing goes
 * through that same event, so a handler added to accept also sees a refusal.
 */
#include "ui/pages/ConsentPage.h"

#include "ads/AdsController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "ui/core/SimplePageStack.h"

namespace app {

// ---- AdsToggle ----------------------------------------------------------------------------

void AdsToggle::SetWidgets(const Widgets& widgets) {
    toggle = widgets.Toggle;
    mediatorText = widgets.MediatorText;
    privacyPolicyButton = widgets.PrivacyPolicyButton;
    // The handler reads _adController at the click, so the button can be wired before
    // SetAdController is called; until then a click does nothing.
    if (auto* button = privacyPolicyButton.Get())
        button->OnClick.Subscribe([this] {
            if (_adController) engine::UrlOpener::Open(_adController->PrivacyPolicyLink());
        });
}

void AdsToggle::SetAdController(BaseAdController* controller) {
    // Stored before the null check, so passing null detaches the toggle: it no longer opens a
    // policy link or stores a choice, though its widgets keep what they showed.
    _adController = controller;
    if (!controller) return;
    // Shows the stored setting without raising a change, as the user has not chosen anything yet.
    if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(controller->IsPersonalizeAds());
    if (auto* text = mediatorText.Get()) text->SetText(controller->Name());
}

void AdsToggle::ApplyToggleStateToAds() {
    if (auto* t = toggle.Get(); t && _adController) _adController->SetIsPersonalizeAds(t->IsOn());
}

// ---- ConsentPage --------------------------------------------------------------------------

ConsentPage::ConsentPage(SimplePageStack& mainPageStack, Visit visit) : PlainPage(mainPageStack), _visit(visit) {
    // Has to stay ahead of the handler that leaves the page: storing reads the toggles through the
    // container, and without one nothing is stored.
    OnAcceptButtonClick.Subscribe([this] { ApplyAllTogglesState(); });
    // A change leaves the page once it is stored; at the first start, the start-up's own handlers
    // (subscribed after this one) hide it and go on.
    if (_visit == Visit::Change) OnAcceptButtonClick.Subscribe([this] { OnEscapePressed(); });
    // Refusing is accepting with every toggle off: the same handlers store it and go on.
    OnRefuseButtonClick.Subscribe([this] {
        // Must come before the Invoke, which stores whatever the toggles show at that moment.
        SwitchAllTogglesOff();
        OnAcceptButtonClick.Invoke();
    });
    // This handler and the next two together swap the preview text and the settings button for the
    // toggles. Each finds the container when raised, so they can be subscribed before the page has
    // one.
    OnSettingsButtonClick.Subscribe([this] {
        if (auto* c = ElementsContainer(); c && c->SettingsButton())
            c->SettingsButton()->GetGameObject().SetActive(false);
    });
    OnSettingsButtonClick.Subscribe([this] {
        if (auto* c = ElementsContainer(); c && c->PreviewTextScrollRect())
            c->PreviewTextScrollRect()->GetGameObject().SetActive(false);
    });
    OnSettingsButtonClick.Subscribe([this] {
        if (auto* c = ElementsContainer(); c && c->TogglesScrollRect())
            c->TogglesScrollRect()->GetGameObject().SetActive(true);
    });
}

void ConsentPage::Wire(ConsentPageElementsContainer& container) {
    RaiseOnClick(container.AcceptButton(), &ConsentPage::OnAcceptButtonClick);
    RaiseOnClick(container.RefuseButton(), &ConsentPage::OnRefuseButtonClick);
    RaiseOnClick(container.SettingsButton(), &ConsentPage::OnSettingsButtonClick);
    // Works through ElementsContainer() rather than the parameter, so the page must already hold
    // this container when Wire runs.
    CreateTogglesForEveryAd();
    if (auto* toggles = container.TogglesScrollRect()) toggles->GetGameObject().SetActive(false);
    if (auto* text = container.PreviewTextScrollRect()) text->GetGameObject().SetActive(true);
    if (auto* settings = container.SettingsButton()) settings->GetGameObject().SetActive(true);
    if (_visit == Visit::Change) {
        // The user came for the choices: they show at once, and the back key leaves unchanged.
        container.SetIsHideByEscape(true);
        // Comes after the starting state is set above, which would otherwise hide the toggles
        // again.
        OnSettingsButtonClick.Invoke();
    }
}

void ConsentPage::ShowChoices(SimplePageStack& mainPageStack) {
    mainPageStack.ShowLast(std::make_shared<ConsentPage>(mainPageStack, Visit::Change));
}

void ConsentPage::CreateTogglesForEveryAd() {
    auto* ads = AdsController::Instance();
    auto* container = ElementsContainer();
    if (!ads || !container || !container->ToggleTemplate()) return;
    engine::ScrollRect* scroll = container->TogglesScrollRect();
    for (const auto& controller : ads->AdControllers()) {
        // With three controllers of which one needs no consent page, the first start shows two
        // toggles and a later change shows three. Accepting or refusing touches only the
        // controllers that got a toggle.
        if (_visit == Visit::FirstStart && !controller->NeedShowConsentPage()) continue;
        AdsToggle& toggle = container->ToggleTemplate().Instantiate();
        if (scroll && scroll->Content())
            engine::RectTransform::Of(toggle.GetGameObject())
                .SetParent(scroll->Content(), engine::ParentPlacement::KeepLocal);
        // The toggle keeps a plain pointer, so the controller must outlive it.
        toggle.SetAdController(controller.get());
        // Storing and refusing both walk this list; a toggle left out of it would show but have no
        // effect.
        container->Toggles().emplace_back(toggle);
    }
}

void ConsentPage::ApplyAllTogglesState() {
    auto* container = ElementsContainer();
    if (!container) return;
    for (auto& toggle : container->Toggles())
        if (auto* t = toggle.Get()) t->ApplyToggleStateToAds();
}

// Changes the widgets only; the controllers follow when the accept event is raised.
void ConsentPage::SwitchAllTogglesOff() {
    auto* container = ElementsContainer();
    if (!container) return;
    for (auto& toggle : container->Toggles())
        if (auto* t = toggle.Get(); t && t->GetToggle()) t->GetToggle()->SetIsOn(false);
}

}  // namespace app

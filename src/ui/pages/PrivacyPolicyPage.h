#pragma once
// PrivacyPolicyPage: the privacy policy, a full-screen page with the policy text in a scroll view
// and an Apply button that, like Back and the back key, leaves the page (it stores nothing: the
// ad consents have a page of their own, which "Ad choices" (ConsentChoicesButton) opens). Links in
// the text open in the browser (LinkInText). The text fades out at the edges where it goes on.
//
// Owned by std::shared_ptr, as every page.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/PlainPage.h"

namespace app {

class PrivacyPolicyPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        engine::Button* ApplyButton = nullptr;
        engine::ScrollRect* TextScrollRect = nullptr;  // holds the policy text; not driven by code
        engine::Button* ConsentChoicesButton = nullptr;
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _backButton = widgets.BackButton;
        _applyButton = widgets.ApplyButton;
        _textScrollRect = widgets.TextScrollRect;
        _consentChoicesButton = widgets.ConsentChoicesButton;
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    engine::Button* ApplyButton() const { return _applyButton.Get(); }
    engine::ScrollRect* TextScrollRect() const { return _textScrollRect.Get(); }
    engine::Button* ConsentChoicesButton() const { return _consentChoicesButton.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _applyButton;
    engine::Ref<engine::ScrollRect> _textScrollRect;
    engine::Ref<engine::Button> _consentChoicesButton;
};

class PrivacyPolicyPage : public PlainPage<PrivacyPolicyPageElementsContainer, PrivacyPolicyPage> {
public:
    explicit PrivacyPolicyPage(SimplePageStack& mainPageStack);

    engine::Event<> OnApplyButtonClick;
    engine::Event<> OnConsentChoicesButtonClick;

protected:
    void Wire(PrivacyPolicyPageElementsContainer& container) override;
};

}  // namespace app

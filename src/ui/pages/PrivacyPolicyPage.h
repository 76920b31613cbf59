#pragma once
// PrivacyPolicyPage: the privacy policy, a full-screen page with the policy text in a scroll view
// and an Apply button that, like Back and the back key, leaves the page (it stores nothing: the
// ad consents have a page of their own). Links in the text open in the browser (LinkInText).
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
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _backButton = widgets.BackButton;
        _applyButton = widgets.ApplyButton;
        _textScrollRect = widgets.TextScrollRect;
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    engine::Button* ApplyButton() const { return _applyButton.Get(); }
    engine::ScrollRect* TextScrollRect() const { return _textScrollRect.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Button> _applyButton;
    engine::Ref<engine::ScrollRect> _textScrollRect;
};

class PrivacyPolicyPage : public PlainPage<PrivacyPolicyPageElementsContainer, PrivacyPolicyPage> {
public:
    explicit PrivacyPolicyPage(SimplePageStack& mainPageStack);

    engine::Event<> OnApplyButtonClick;

protected:
    void Wire(PrivacyPolicyPageElementsContainer& container) override;
};

}  // namespace app

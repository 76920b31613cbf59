#pragma once
// MessageBox: an overlay over a full-screen page with a localized text and an OK button. Callers
// create it with the page that opens it, subscribe to OnOkButtonClick, set the string reference
// of Text() (with its arguments, if any) and show it with ShowLast on that page's local stack.
//
// OK closes the box first and then runs the callers' actions, in subscription order; the back key
// and a tap outside the box close it without raising OnOkButtonClick. The container is made on
// first use, placed under the parent page's transform, and destroyed (not pooled) on Dispose.
//
// Owned by std::shared_ptr, as every page.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/pages/OverlayBox.h"

namespace app {

class MessageBoxElementsContainer : public OverlayPageElementsContainer {
public:
    struct Widgets {
        engine::LocalizedTextBinding* Text = nullptr;
        engine::ScrollRect* TextScrollRect = nullptr;  // holds long texts; not driven by code
        engine::Button* OkButton = nullptr;
        engine::Button* BackgroundButton = nullptr;  // covers the area outside the box
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _text = widgets.Text;
        _textScrollRect = widgets.TextScrollRect;
        _okButton = widgets.OkButton;
        _backgroundButton = widgets.BackgroundButton;
    }

    engine::LocalizedTextBinding* Text() const { return _text.Get(); }
    engine::ScrollRect* TextScrollRect() const { return _textScrollRect.Get(); }
    engine::Button* OkButton() const { return _okButton.Get(); }
    engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }

private:
    engine::Ref<engine::LocalizedTextBinding> _text;
    engine::Ref<engine::ScrollRect> _textScrollRect;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Button> _backgroundButton;
};

class MessageBox : public OverlayBox<MessageBoxElementsContainer, MessageBox> {
public:
    explicit MessageBox(UISimplePage& parent);

    engine::Event<> OnOkButtonClick;

protected:
    void Wire(MessageBoxElementsContainer& container) override;
};

}  // namespace app

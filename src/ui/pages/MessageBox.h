#pragma once
// MessageBox: an overlay over a full-screen page with a localized text and an OK button. Callers
// create it with the page that opens it, subscribe to OnOkButtonClick, set the string reference
// of Text() (with its arguments, if any) and, where the box has one, of Title(), and show it with ShowLast on that
// page's local stack.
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
        engine::LocalizedTextBinding* Title = nullptr;  // optional; empty until a caller sets it
        engine::ScrollRect* TextScrollRect = nullptr;   // holds long texts; not driven by code
        engine::Button* OkButton = nullptr;
        engine::Button* BackgroundButton = nullptr;  // covers the area outside the box
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _text = widgets.Text;
        _title = widgets.Title;
        _textScrollRect = widgets.TextScrollRect;
        _okButton = widgets.OkButton;
        _backgroundButton = widgets.BackgroundButton;
    }

    engine::LocalizedTextBinding* Text() const { return _text.Get(); }
    engine::LocalizedTextBinding* Title() const { return _title.Get(); }
    engine::ScrollRect* TextScrollRect() const { return _textScrollRect.Get(); }
    engine::Button* OkButton() const { return _okButton.Get(); }
    engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }

private:
    engine::Ref<engine::LocalizedTextBinding> _text;
    engine::Ref<engine::LocalizedTextBinding> _title;
    engine::Ref<engine::ScrollRect> _textScrollRect;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Button> _backgroundButton;
};

class MessageBox : public OverlayBox<MessageBoxElementsContainer, MessageBox> {
public:
    explicit MessageBox(UISimplePage& parent);

    engine::Event<> OnOkButtonClick;

    // The box's title above its text (set it like Text); null without a container.
    engine::LocalizedTextBinding* Title() {
        MessageBoxElementsContainer* container = ElementsContainer();
        return container ? container->Title() : nullptr;
    }

protected:
    void Wire(MessageBoxElementsContainer& container) override;
};

}  // namespace app

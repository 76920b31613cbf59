#pragma once
// ReportBox: the way to write to the app's makers -- an overlay over a page with a text input
// and a Send button. Send hands a non-empty message to the analytics client (a custom event named
// by the message itself, unchanged, spaces and all), shows the confirmation as a system message,
// and closes the box. An empty message is not sent: the box stays open and says so under the
// field, so that a user who pressed Send too early does not lose the box. Cancel, a tap outside
// the box and the back key close it without reporting. One box carries one message: a new one is made for each opening.
//
// A failure while reporting or confirming leaves the box open and ends in the log of unobserved
// errors.
//
// Owned by std::shared_ptr, as every page.

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/pages/OverlayBox.h"

namespace app {

class ReportBoxElementsContainer : public OverlayPageElementsContainer {
public:
    struct Widgets {
        engine::InputField* InputField = nullptr;
        engine::Button* SendButton = nullptr;
        engine::LocalizedString MessageSent;               // the confirmation
        engine::Button* BackgroundButton = nullptr;        // covers the area outside the box
        engine::Button* CancelButton = nullptr;            // closes the box like a tap outside it
        engine::GameObject* EmptyMessageNotice = nullptr;  // hidden; shown by a Send with nothing typed
    };
    // Template building only.
    void SetWidgets(Widgets widgets) {
        _inputField = widgets.InputField;
        _sendButton = widgets.SendButton;
        _messageSent = std::move(widgets.MessageSent);
        _backgroundButton = widgets.BackgroundButton;
        _cancelButton = widgets.CancelButton;
        _emptyMessageNotice = widgets.EmptyMessageNotice;
    }

    engine::InputField* InputField() const { return _inputField.Get(); }
    engine::Button* SendButton() const { return _sendButton.Get(); }
    const engine::LocalizedString& MessageSent() const { return _messageSent; }
    engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }
    engine::Button* CancelButton() const { return _cancelButton.Get(); }
    engine::GameObject* EmptyMessageNotice() const { return _emptyMessageNotice.Get(); }

private:
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Button> _sendButton;
    engine::LocalizedString _messageSent;
    engine::Ref<engine::Button> _backgroundButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::GameObject> _emptyMessageNotice;
};

class ReportBox : public OverlayBox<ReportBoxElementsContainer, ReportBox> {
public:
    explicit ReportBox(UISimplePage& parent);

    // Raised after a press of Send with the message it found (never empty), once the message was
    // reported and confirmed.
    engine::Event<const std::string&> OnSendButtonClickEvent;

protected:
    void Wire(ReportBoxElementsContainer& container) override;

private:
    static engine::Task<> Send(std::shared_ptr<ReportBox> self);
};

}  // namespace app

/*
 * Runs a report from the press of Send to the closing of the box. Wire connects the buttons and
 * the input; Send checks the text, reports it, waits for the localized confirmation, shows it, and
 * then raises the send event. The constructor's own subscription to that event closes the box, so
 * closing comes after the rest has succeeded.
 */
#include "ui/pages/ReportBox.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {

ReportBox::ReportBox(UISimplePage& parent) : OverlayBox(parent) {
    // The event is this box's own, so the handler cannot outlive it.
    OnSendButtonClickEvent.Subscribe([this](const std::string&) { OnEscapePressed(); });
}

void ReportBox::Wire(ReportBoxElementsContainer& container) {
    CloseOnClick(container.BackgroundButton());
    CloseOnClick(container.CancelButton());
    if (engine::GameObject* notice = container.EmptyMessageNotice()) notice->SetActive(false);
    // Typing again takes the notice away.
    if (engine::InputField* input = container.InputField()) {
        // The handler keeps a reference to the notice, not to the box, and looks it up again at
        // each change.
        engine::Ref<engine::GameObject> notice(container.EmptyMessageNotice());
        input->OnValueChanged.Subscribe([notice](const std::string&) {
            if (engine::GameObject* shown = notice.Get()) shown->SetActive(false);
        });
    }
    if (engine::Button* send = container.SendButton()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        send->OnClick.Subscribe([weak] {
            // The task receives a shared pointer, which keeps the box alive across the wait for
            // the confirmation text.
            if (auto self = std::static_pointer_cast<ReportBox>(weak.lock())) engine::FireAndForget(Send(self));
        });
    }
}

engine::Task<> ReportBox::Send(std::shared_ptr<ReportBox> self) {
    ReportBoxElementsContainer* container = self->ElementsContainer();
    if (!container) co_return;
    engine::InputField* input = container->InputField();
    const std::string message = input ? input->GetText() : std::string();
    // A missing input field counts as an empty message. Only emptiness is tested, so a single
    // space is sent.
    if (message.empty()) {
        if (engine::GameObject* notice = container->EmptyMessageNotice()) notice->SetActive(true);
        co_return;
    }
    engine::Analytics::Client()->CustomEvent(message, {});
    const engine::LocalizedString confirmation = container->MessageSent();
    engine::Task<std::string> lookup = confirmation.GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
    self->OnSendButtonClickEvent.Invoke(message);
}

}  // namespace app

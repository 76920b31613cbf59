#include "ui/pages/ReportBox.h"

#include "engine/platform/Analytics.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {

ReportBox::ReportBox(UISimplePage& parent) : OverlayBox(parent) {
    // The event is this box's own, so the handler cannot outlive it.
    OnSendButtonClickEvent.Subscribe([this](const std::string&) { OnEscapePressed(); });
}

void ReportBox::Wire(ReportBoxElementsContainer& container) {
    CloseOnClick(container.BackgroundButton());
    if (engine::Button* send = container.SendButton()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        send->OnClick.Subscribe([weak] {
            if (auto self = std::static_pointer_cast<ReportBox>(weak.lock())) engine::FireAndForget(Send(self));
        });
    }
}

engine::Task<> ReportBox::Send(std::shared_ptr<ReportBox> self) {
    ReportBoxElementsContainer* container = self->ElementsContainer();
    if (!container) co_return;
    engine::InputField* input = container->InputField();
    const std::string message = input ? input->GetText() : std::string();
    if (!message.empty()) {
        engine::Analytics::Client()->CustomEvent(message, {});
        const engine::LocalizedString confirmation = container->MessageSent();
        engine::Task<std::string> lookup = confirmation.GetLocalizedStringAsync();
        NativeMessageBoxWrapper::Show(co_await lookup);
    }
    self->OnSendButtonClickEvent.Invoke(message);
}

}  // namespace app

#include "ui/pages/RateAddonBox.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "ui/pages/SaveFailureMessage.h"

namespace app {

RateAddonBox::RateAddonBox(UISimplePage& parent, int addonId) : OverlayBox(parent), _addonId(addonId) {
    // The event is this box's own, so the handler cannot outlive it.
    OnCrossButtonClick.Subscribe([this] { OnEscapePressed(); });
}

void RateAddonBox::Wire(RateAddonBoxElementsContainer& container) {
    LoadSavedRate();
    CloseOnClick(container.BackgroundButton());
    RaiseOnClick(container.CrossButton(), &RateAddonBox::OnCrossButtonClick);
    if (RateSlider* slider = container.RateScroll()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        slider->OnRateChanged.Subscribe([weak](int rate) {
            auto self = std::static_pointer_cast<RateAddonBox>(weak.lock());
            if (!self) return;
            self->_needToSaveResult = true;
            self->ShowNote(self->_isShowingSavedRate ? "YourRating" : "Thanks", rate);
        });
    }
}

void RateAddonBox::LoadSavedRate() {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cancellationToken = source;
    engine::FireAndForget(
        LoadSavedRateAsync(std::static_pointer_cast<RateAddonBox>(shared_from_this()), std::move(source)));
}

engine::Task<> RateAddonBox::LoadSavedRateAsync(std::shared_ptr<RateAddonBox> self,
                                                std::shared_ptr<engine::CancellationTokenSource> source) {
    std::exception_ptr failure;
    try {
        engine::Task<std::optional<int>> reading = self->_rateController.GetRating(self->_addonId, source->Token());
        std::optional<int> rate = co_await reading;
        if (rate && !source->IsCancellationRequested())
            if (RateAddonBoxElementsContainer* container = self->ElementsContainer())
                if (RateSlider* slider = container->RateScroll()) {
                    self->_isShowingSavedRate = true;
                    slider->SetRate(*rate);
                    self->_isShowingSavedRate = false;
                }
    } catch (const engine::OperationCanceled&) {
        // Closed meanwhile.
    } catch (...) {
        failure = std::current_exception();
    }
    if (self->_cancellationToken == source) self->_cancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

void RateAddonBox::ShowNote(const char* key, int rate) {
    RateAddonBoxElementsContainer* container = ElementsContainer();
    engine::LocalizedTextBinding* note = container ? container->Note() : nullptr;
    if (!note) return;
    engine::LocalizedString text{"RateAddonBox", key};
    text.SetArguments({std::to_string(rate)});
    note->SetStringReference(std::move(text));
}

// Runs on after the box is gone: it keeps nothing of the box. A rate that is not stored (a full
// disk) is announced; the box shows the stored rate when it opens again.
engine::Task<> RateAddonBox::SaveRate(int addonId, int rate) {
    RateFromDB rates;
    std::exception_ptr failure;
    try {
        engine::Task<> saving = rates.SetRating(addonId, rate);
        co_await saving;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) SaveFailureMessage::Show(failure);
}

void RateAddonBox::Dispose() {
    if (_needToSaveResult)
        if (RateAddonBoxElementsContainer* container = ElementsContainer())
            if (RateSlider* slider = container->RateScroll()) {
                const int rate = slider->Rate();
                engine::FireAndForget(SaveRate(_addonId, rate));
                OnRated.Invoke(rate);
            }
    OverlayBox::Dispose();
    if (_cancellationToken) _cancellationToken->Cancel();
}

}  // namespace app

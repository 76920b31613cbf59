/*
 * Loads the add-on's stored rating into the slider and writes the slider's rating back when the
 * box goes away. Wire starts the load and subscribes to the slider; each change it reports sets
 * the save flag and refreshes the note, and Dispose acts on that flag. The load is cancelled on
 * disposal, while the save runs detached with its own copies of the id and rating.
 */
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
    _load.Run(std::weak_ptr<RateAddonBox>(std::static_pointer_cast<RateAddonBox>(shared_from_this())),
              &RateAddonBox::LoadSavedRateAsync, _addonId);
}

engine::Task<> RateAddonBox::LoadSavedRateAsync(WorkOwner<std::weak_ptr<RateAddonBox>> owner, int addonId) {
    engine::Task<std::optional<int>> reading = RateFromDB().GetRating(addonId, owner.Token());
    std::optional<int> rate = co_await reading;
    // The box is taken only after the wait, since it may be gone by then. With no box, no stored
    // rating or no slider, nothing changes.
    auto self = owner.Get();
    RateAddonBoxElementsContainer* container = self && rate ? self->ElementsContainer() : nullptr;
    if (RateSlider* slider = container ? container->RateScroll() : nullptr) {
        // The flag covers only changes reported inside SetRate: showing a stored 4 gives
        // "YourRating" with 4, and a later move to 5 gives "Thanks" with 5.
        self->_isShowingSavedRate = true;
        slider->SetRate(*rate);
        self->_isShowingSavedRate = false;
    }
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
    // The slider is read before the base class disposes. Without a reported change nothing is
    // saved and OnRated stays silent.
    if (_needToSaveResult)
        if (RateAddonBoxElementsContainer* container = ElementsContainer())
            if (RateSlider* slider = container->RateScroll()) {
                const int rate = slider->Rate();
                engine::FireAndForget(SaveRate(_addonId, rate));
                // Listeners get the rating without waiting for the save's outcome, so they hear it
                // even if the save then fails.
                OnRated.Invoke(rate);
            }
    OverlayBox::Dispose();
    _load.Cancel();
}

}  // namespace app

#pragma once
// RateAddonBox: an overlay over a page in which the user gives one add-on one to five stars with
// a slider. It shows the rating saved earlier (read when its container is made) and, when it is
// closed -- by its cross, a tap outside it or the back key -- saves the slider's rating, but only
// if the slider reported a change. Showing a saved rating moves the slider and so counts as one:
// closing then stores the same rating again.
//
// Closing while the saved rating still loads cancels the load; the slider's rating at that
// moment is saved if it was moved. A failed load is logged and reported; the box stays usable.
// A failed save is announced, and the unsaved rating is lost.
//
// The line under the stars confirms what the box holds: the stored rating when one was read,
// then a thank-you with the new rating as soon as the user moves the slider.
//
// Owned by std::shared_ptr, as every page.

#include <memory>

#include "base/PageWork.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "store/queries/RateFromDB.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/pages/OverlayBox.h"
#include "ui/widgets/RateSlider.h"

namespace app {

class RateAddonBoxElementsContainer : public OverlayPageElementsContainer {
public:
    struct Widgets {
        engine::Button* CrossButton = nullptr;
        RateSlider* RateScroll = nullptr;
        engine::Button* BackgroundButton = nullptr;    // covers the area outside the box
        engine::LocalizedTextBinding* Note = nullptr;  // under the stars: the hint, then the rating
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _crossButton = widgets.CrossButton;
        _rateScroll = widgets.RateScroll;
        _backgroundButton = widgets.BackgroundButton;
        _note = widgets.Note;
    }

    engine::Button* CrossButton() const { return _crossButton.Get(); }
    RateSlider* RateScroll() const { return _rateScroll.Get(); }
    engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }
    engine::LocalizedTextBinding* Note() const { return _note.Get(); }

private:
    engine::Ref<engine::Button> _crossButton;
    engine::Ref<RateSlider> _rateScroll;
    engine::Ref<engine::Button> _backgroundButton;
    engine::Ref<engine::LocalizedTextBinding> _note;
};

class RateAddonBox : public OverlayBox<RateAddonBoxElementsContainer, RateAddonBox> {
public:
    RateAddonBox(UISimplePage& parent, int addonId);

    int AddonId() const { return _addonId; }
    // Whether the saved rating is still being read.
    bool IsLoading() const { return _load.IsRunning(); }

    engine::Event<> OnCrossButtonClick;
    // Raised as the box closes with a rating to store, with that rating, when its save begins:
    // the page under the box shows it at once.
    engine::Event<int> OnRated;

    void Dispose() override;

protected:
    void Wire(RateAddonBoxElementsContainer& container) override;

private:
    void LoadSavedRate();
    static engine::Task<> LoadSavedRateAsync(WorkOwner<std::weak_ptr<RateAddonBox>> owner, int addonId);
    static engine::Task<> SaveRate(int addonId, int rate);
    // The line under the stars: the text `key` of the box's table with `rate` in it.
    void ShowNote(const char* key, int rate);

    int _addonId;
    PageWork _load;  // the saved rating's
    bool _needToSaveResult = false;
    bool _isShowingSavedRate = false;  // the slider moves to the stored rating, not by the user
};

}  // namespace app

/*
 * Switches a reusable add-on card between its blank look and its look in a list. Awake blanks a
 * new card; ToBaseState also undoes what a period of use left behind, such as listeners, a shifted
 * mark and a picture load. The mark position stored at construction is what both ShowRemoveButton
 * and ToBaseState work from.
 */
#include "ui/pages/AddonsListCardElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "ui/core/ElementsPool.h"

namespace app {

AddonsListCardElementsContainer::AddonsListCardElementsContainer(const Widgets& widgets)
    : _addonNameText(widgets.AddonNameText),
      _previewImage(widgets.PreviewImage),
      _onCardButton(widgets.OnCardButton),
      _newMark(widgets.NewMark),
      _sentMark(widgets.SentMark),
      _removeSlot(widgets.RemoveSlot) {
    if (widgets.SentMark) _sentMarkPlace = engine::RectTransform::Of(*widgets.SentMark).AnchoredPosition();
}

void AddonsListCardElementsContainer::Awake() {
    if (auto* name = AddonNameText()) name->SetLocalizationId(-1);
    if (auto* mark = NewMark()) mark->SetActive(false);
    if (auto* mark = SentMark()) mark->SetActive(false);
    if (auto* slot = _removeSlot.Get()) slot->SetActive(false);
}

engine::Button* AddonsListCardElementsContainer::RemoveButton() const {
    engine::GameObject* slot = _removeSlot.Get();
    engine::GameObject* button = slot && slot->ActiveSelf() ? slot->Find("RemoveFavoriteButton") : nullptr;
    return button ? button->GetComponent<engine::Button>() : nullptr;
}

// The slot is activated before RemoveButton runs, since that lookup yields null under an inactive
// slot.
engine::Button* AddonsListCardElementsContainer::ShowRemoveButton() {
    engine::GameObject* slot = _removeSlot.Get();
    if (!slot) return nullptr;
    slot->SetActive(true);
    if (auto* mark = SentMark()) {
        // With a slot 40 wide, room is 56, so a mark stored at X = -10 goes to -66. Counting from
        // the stored place keeps repeated calls from pushing it further.
        const float room = engine::RectTransform::Of(*slot).SizeDelta().X + 16;
        engine::RectTransform::Of(*mark).SetAnchoredPosition({_sentMarkPlace.X - room, _sentMarkPlace.Y});
    }
    return RemoveButton();
}

void AddonsListCardElementsContainer::ToBaseState() {
    // Without this, a reused card's tap would also run the handlers of its previous use.
    if (auto* button = OnCardButton()) button->OnClick.RemoveAllListeners();
    if (auto* name = AddonNameText()) name->SetLocalizationId(-1);
    if (auto* mark = NewMark()) mark->SetActive(false);
    if (auto* mark = SentMark()) {
        mark->SetActive(false);
        engine::RectTransform::Of(*mark).SetAnchoredPosition(_sentMarkPlace);
    }
    // Hiding the slot destroys the button, and its listeners with it.
    if (auto* slot = _removeSlot.Get()) slot->SetActive(false);
    if (auto* preview = PreviewImage()) {
        preview->Cancel();
        preview->SetLoadingState();
    }
}

void AddonsListCardElementsContainer::SetFree() {
    // The reset comes first because GiveBack may destroy the card.
    ToBaseState();
    GiveBack(*this, _pool);
}

}  // namespace app

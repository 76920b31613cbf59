#include "ui/pages/AddonsListCardElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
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
      _removeButton(widgets.RemoveButton) {
    if (widgets.SentMark) _sentMarkPlace = engine::RectTransform::Of(*widgets.SentMark).AnchoredPosition();
}

void AddonsListCardElementsContainer::Awake() {
    if (auto* name = AddonNameText()) name->SetLocalizationId(-1);
    if (auto* mark = NewMark()) mark->SetActive(false);
    if (auto* mark = SentMark()) mark->SetActive(false);
    if (auto* remove = RemoveButton()) remove->GetGameObject().SetActive(false);
}

void AddonsListCardElementsContainer::ShowRemoveButton() {
    engine::Button* remove = RemoveButton();
    if (!remove) return;
    remove->GetGameObject().SetActive(true);
    if (auto* mark = SentMark()) {
        const float room = engine::RectTransform::Of(remove->GetGameObject()).SizeDelta().X + 16;
        engine::RectTransform::Of(*mark).SetAnchoredPosition({_sentMarkPlace.X - room, _sentMarkPlace.Y});
    }
}

void AddonsListCardElementsContainer::ToBaseState() {
    if (auto* button = OnCardButton()) button->OnClick.RemoveAllListeners();
    if (auto* name = AddonNameText()) name->SetLocalizationId(-1);
    if (auto* mark = NewMark()) mark->SetActive(false);
    if (auto* mark = SentMark()) {
        mark->SetActive(false);
        engine::RectTransform::Of(*mark).SetAnchoredPosition(_sentMarkPlace);
    }
    if (auto* remove = RemoveButton()) {
        remove->OnClick.RemoveAllListeners();
        remove->GetGameObject().SetActive(false);
    }
    if (auto* preview = PreviewImage()) {
        preview->Cancel();
        preview->SetLoadingState();
    }
}

void AddonsListCardElementsContainer::SetFree() {
    ToBaseState();
    GiveBack(*this, _pool);
}

}  // namespace app

#include "ui/pages/AddonsListCardElementsContainer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "ui/core/ElementsPool.h"

namespace app {

AddonsListCardElementsContainer::AddonsListCardElementsContainer(const Widgets& widgets)
    : _addonNameText(widgets.AddonNameText),
      _previewImage(widgets.PreviewImage),
      _onCardButton(widgets.OnCardButton),
      _newMark(widgets.NewMark),
      _removeButton(widgets.RemoveButton) {}

void AddonsListCardElementsContainer::Awake() {
    if (auto* name = AddonNameText()) name->SetLocalizationId(-1);
    if (auto* mark = NewMark()) mark->SetActive(false);
    if (auto* remove = RemoveButton()) remove->GetGameObject().SetActive(false);
}

void AddonsListCardElementsContainer::ToBaseState() {
    if (auto* button = OnCardButton()) button->OnClick.RemoveAllListeners();
    if (auto* name = AddonNameText()) name->SetLocalizationId(-1);
    if (auto* mark = NewMark()) mark->SetActive(false);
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

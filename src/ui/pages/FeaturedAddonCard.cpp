/*
 * Fills one card from its add-on's preview data and passes taps on as OnCardClick. Show notes the
 * id and hands over to the static ShowAsync, which sets name and picture after the read if the
 * card still exists.
 */
#include "ui/pages/FeaturedAddonCard.h"

#include "engine/ui/Button.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"

namespace app {

FeaturedAddonCard::FeaturedAddonCard(const Widgets& widgets)
    : _addonNameText(widgets.AddonNameText), _previewImage(widgets.PreviewImage), _onCardButton(widgets.OnCardButton) {}

void FeaturedAddonCard::Awake() {
    if (auto* name = AddonNameText()) name->SetLocalizationId(-1);
    if (engine::Button* button = _onCardButton.Get())
        _click = button->OnClick.Listen([this] {
            if (_addonId >= 0) OnCardClick.Invoke(_addonId);
        });
}

// The click handler captures this, so its subscription must not outlast the card.
void FeaturedAddonCard::OnDestroy() { _click.Reset(); }

engine::Task<> FeaturedAddonCard::Show(int addonId) {
    // Set before the read, so a tap already works while the data loads and after a failed read.
    _addonId = addonId;
    return ShowAsync(engine::Ref<FeaturedAddonCard>(this), addonId);
}

engine::Task<> FeaturedAddonCard::ShowAsync(engine::Ref<FeaturedAddonCard> self, int addonId) {
    engine::Task<AddonPreviewData> query = PreviewAddonDataGetterFromDB().GetPreviewData(addonId);
    AddonPreviewData data = co_await query;
    if (!self) co_return;
    if (auto* name = self->AddonNameText()) name->SetLocalizationId(data.AddonNameLocalizationId);
    if (ImageLoader* preview = self->_previewImage.Get()) preview->Load(data.PreviewImageKey);
}

}  // namespace app

/*
 * Fills a borrowed card container with one add-on's data and gives it back on Dispose. The card
 * query and the sent mark run as two separate works, so one can fail or be restarted without the
 * other. Each holds the card weakly and looks up card and container again after its wait, before
 * touching a widget. A tap goes out through OnCardClickEvent.
 */
#include "ui/pages/AddonsListCard.h"

#include "ads/AdsController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "store/CatalogUpdate.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"
#include "ui/pages/AddonSendHistory.h"

namespace app {

namespace {
// Percent of card taps that ask for an interstitial before the add-on page opens.
constexpr int CardInterAdChancePercent = 40;
}  // namespace

AddonsListCard::AddonsListCard(int addonId) : _addonId(addonId) {
    // Checked before anything is borrowed, so a throw here leaves no container taken from the
    // pool.
    if (!Pool)
        throw engine::InvalidOperationException("AddonsListCard: no card pool in the scene (AddonsListCardPool)");
    AddonsListCardElementsContainer& container = Pool->GetFree();
    _elementsContainer = &container;
    // The container drops every listener when it is reset, before anyone else can borrow it.
    if (engine::Button* button = container.OnCardButton()) button->OnClick.Subscribe([this] { OnCardClick(); });
}

// A card destroyed with its list lets a running query end without effect: its PageWork cancels it.
AddonsListCard::~AddonsListCard() = default;

engine::RectTransform* AddonsListCard::Transform() const {
    AddonsListCardElementsContainer* container = _elementsContainer.Get();
    return container ? &engine::RectTransform::Of(container->GetGameObject()) : nullptr;
}

// The card must already be owned by a shared_ptr, since both works get their weak reference from
// weak_from_this; for the same reason the load cannot start in the constructor.
engine::Task<> AddonsListCard::LoadPreviewAddonData() {
    ShowSentMark();
    return _load.Start(weak_from_this(), &AddonsListCard::LoadPreviewAddonDataAsync, _addonId);
}

engine::Task<> AddonsListCard::LoadPreviewAddonDataAsync(WorkOwner<std::weak_ptr<AddonsListCard>> owner, int addonId) {
    engine::Task<AddonPreviewData> query = PreviewAddonDataGetterFromDB().GetPreviewData(addonId, owner.Token());
    AddonPreviewData data = co_await query;
    std::shared_ptr<AddonsListCard> card = owner.Get();
    AddonsListCardElementsContainer* container = card ? card->ElementsContainer() : nullptr;
    // Null when the card is gone or was disposed during the query; its former container may by now
    // show another add-on.
    if (!container) co_return;
    if (auto* name = container->AddonNameText()) name->SetLocalizationId(data.AddonNameLocalizationId);
    if (auto* preview = container->PreviewImage()) preview->Load(data.PreviewImageKey);
    if (auto* mark = container->NewMark()) {
        const std::shared_ptr<CatalogUpdate> update = CatalogUpdate::Current();
        // Written for both outcomes, so a mark that was on is also turned off; with no current
        // update the add-on counts as not new.
        mark->SetActive(update && update->IsNew(addonId));
    }
}

void AddonsListCard::ShowSentMark() {
    // After Dispose there is no container to show the mark on, so a late request from the list
    // starts no query.
    if (!_isDisposed) _mark.Run(weak_from_this(), &AddonsListCard::ShowSentMarkAsync, _addonId);
}

engine::Task<> AddonsListCard::ShowSentMarkAsync(WorkOwner<std::weak_ptr<AddonsListCard>> owner, int addonId) {
    engine::Task<SentMark> marking = AddonSendHistory::MarkOf(addonId, owner.Token());
    const SentMark mark = co_await marking;
    std::shared_ptr<AddonsListCard> card = owner.Get();
    AddonsListCardElementsContainer* container = card ? card->ElementsContainer() : nullptr;
    if (container) AddonSendHistory::ShowMark(container->SentMark(), mark);
}

void AddonsListCard::OnCardClick() {
    // A draw of 39 asks for the ad, 40 does not. The event below is raised either way, also when
    // there is no ads controller.
    if (engine::Random::Range(0, 100) < CardInterAdChancePercent)
        if (AdsController* ads = AdsController::Instance()) ads->ShowInterAd(nullptr);
    OnCardClickEvent.Invoke(_addonId);
}

void AddonsListCard::Dispose() {
    // A second call must not reach SetFree, as the container may already be lent to another card.
    if (_isDisposed) return;
    _isDisposed = true;
    _load.Cancel();
    _mark.Cancel();
    // The container may be lent to another card next; this one lets go of it.
    AddonsListCardElementsContainer* container = _elementsContainer.Get();
    _elementsContainer = nullptr;
    if (container) container->SetFree();
}

}  // namespace app

/*
 * Drives the page of one add-on. Open makes the page, starts its load and puts it on the stack;
 * the load reads the add-on's data, favourite state and rating in turn and then fills the widgets.
 * Button clicks reach the page through its own events, to which the constructor and the load
 * subscribe. The reward button leads, directly or through an ad, to an OpenModPage on the same
 * main stack. Work that waits holds the page weakly or under a cancellation token, and Dispose
 * cancels the load and the sent mark's read.
 */
#include "ui/pages/AddonPage.h"

#include <exception>

#include "ads/AdsController.h"
#include "base/CatalogTextMarkup.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedFromDBText.h"
#include "store/queries/AddonDataGetterFromDB.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "store/queries/RateFromDB.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonFacts.h"
#include "ui/pages/AddonSendHistory.h"
#include "ui/pages/DialogueBox.h"
#include "ui/pages/ImagesScrollRect.h"
#include "ui/pages/MessageBox.h"
#include "ui/pages/NativeMessageBoxWrapper.h"
#include "ui/pages/OpenModPage.h"
#include "ui/pages/PageButtonWiring.h"
#include "ui/pages/RateAddonBox.h"
#include "ui/pages/SaveFailureMessage.h"

namespace app {

// The kind of ad is drawn once per page object, so repeated taps on the reward button of one visit
// lead to the same kind.
AddonPage::AddonPage(int addonId, SimplePageStack& mainPageStack)
    : PlainPage(mainPageStack),
      _addonId(addonId),
      _rewardAdType(engine::Random::Range(0, 100) < 50 ? RewardAdType::RewardAd : RewardAdType::InterAd) {
    // The events are this page's own, so the handlers cannot outlive it.
    OnRewardButtonClick.Subscribe([this] { ShowAdOnRewardButton(); });
    OnRateButtonClick.Subscribe([this] {
        auto box = std::make_shared<RateAddonBox>(*this, _addonId);
        // Taken at the click and not in the constructor, where no shared_ptr owns the page yet and
        // weak_from_this would be empty. It is weak because the local stack owns the box: a strong
        // pointer in the box's handler would close a cycle.
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        box->OnRated.Subscribe([weak](int) {
            if (auto self = std::static_pointer_cast<AddonPage>(weak.lock())) self->ShowRated(true);
        });
        LocalPageStack().ShowLast(box);
    });
}

void AddonPage::Wire(AddonPageElementsContainer& container) {
    pagebuttons::EscapeOnClick(*this, container.BackButton());
    if (engine::Toggle* favorite = container.FavoriteButton()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        favorite->OnValueChanged.Subscribe([weak](bool isOn) {
            if (auto self = std::static_pointer_cast<AddonPage>(weak.lock()))
                self->OnFavoriteButtonChanged.Invoke(isOn);
        });
    }
    pagebuttons::RaiseOnClick(*this, container.RewardButton(), &AddonPage::OnRewardButtonClick);
    pagebuttons::RaiseOnClick(*this, container.RateButton(), &AddonPage::OnRateButtonClick);
    pagebuttons::RaiseOnClick(*this, container.SupportedVersionsButton(), &AddonPage::OnSupportedVersionsButtonClick);
    // Hidden until the load finds a versions text; SetSupportedVersions switches it back on.
    if (engine::Button* versions = container.SupportedVersionsButton()) versions->GetGameObject().SetActive(false);
}

// Errors end here: if making, loading or showing the page throws, the error is logged and
// reported, and the caller is not told.
void AddonPage::Open(int addonId, SimplePageStack& stack) {
    try {
        auto page = std::make_shared<AddonPage>(addonId, stack);
        // Must follow make_shared, since the load calls shared_from_this, which throws for a page
        // that no shared_ptr owns.
        page->LoadAndSetAddonData();
        stack.ShowLast(page);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
}

void AddonPage::LoadAndSetAddonData() {
    ShowSentMark();
    std::weak_ptr<AddonPage> weak = std::static_pointer_cast<AddonPage>(shared_from_this());
    // The history's event is shared by all add-ons and can outlive the page, hence the id check
    // and the weak pointer. The subscription is kept in a member so that Dispose can end it.
    _historyChanged = AddonSendHistory::OnChanged.Listen([weak](int addonId) {
        if (std::shared_ptr<AddonPage> self = weak.lock(); self && self->_addonId == addonId) self->ShowSentMark();
    });
    _load.Run(std::weak_ptr<AddonPage>(std::static_pointer_cast<AddonPage>(shared_from_this())),
              &AddonPage::LoadAndSetAddonDataAsync);
}

engine::Task<> AddonPage::LoadAndSetAddonDataAsync(WorkOwner<std::weak_ptr<AddonPage>> owner) {
    const int addonId = owner.Get()->_addonId;
    engine::Task<AddonData> query = AddonDataGetterFromDB().GetAddonData(addonId, owner.Token());
    AddonData data = co_await query;
    {
        // The favourite query runs on the page itself, which stays alive until it ends.
        auto self = owner.Get();
        if (!self) co_return;
        engine::Task<> favorite = self->SetFavoriteButtonCorrectState(owner.Token());
        co_await favorite;
    }
    // The block above has released its strong pointer, so the page can go away during this read;
    // it is looked up again afterwards.
    engine::Task<std::optional<int>> rating = RateFromDB().GetRating(addonId, owner.Token());
    const bool isRated = (co_await rating).has_value();
    auto self = owner.Get();
    AddonPageElementsContainer* container = self ? self->ElementsContainer() : nullptr;
    if (!container) co_return;
    if (auto* header = container->HeaderText()) header->SetLocalizationId(data.AddonNameLocalizationId);
    if (auto* description = container->DescriptionText())
        description->SetLocalizationId(data.DescriptionLocalizationId);
    if (auto* images = container->ImagesScrollRect()) images->LoadImages(std::move(data.ImageKeys));
    // The facts row reads on its own and never fails; it goes with the page.
    if (auto* facts = container->GetGameObject().GetComponentInChildren<AddonFacts>(true))
        engine::FireAndForget(facts->Show(addonId, data.Versions));
    // Comes after the facts have received their own copy of the versions, because this call moves
    // the text out of data.
    self->SetSupportedVersions(std::move(data.Versions));
    if (isRated) self->ShowRated(true);
}

// Runs at the start of the load and again on each history change for this add-on. A disposed page
// starts no new read.
void AddonPage::ShowSentMark() {
    if (!IsDisposed())
        _mark.Run(std::weak_ptr<AddonPage>(std::static_pointer_cast<AddonPage>(shared_from_this())),
                  &AddonPage::ShowSentMarkAsync, _addonId);
}

engine::Task<> AddonPage::ShowSentMarkAsync(WorkOwner<std::weak_ptr<AddonPage>> owner, int addonId) {
    engine::Task<SentMark> marking = AddonSendHistory::MarkOf(addonId, owner.Token());
    const SentMark mark = co_await marking;
    std::shared_ptr<AddonPage> self = owner.Get();
    AddonPageElementsContainer* container = self ? self->ElementsContainer() : nullptr;
    if (container) AddonSendHistory::ShowMark(container->SentMark(), mark);
}

// The bar's star is filled once the add-on has a stored rating.
void AddonPage::ShowRated(bool isRated) {
    AddonPageElementsContainer* container = ElementsContainer();
    engine::Button* rate = container ? container->RateButton() : nullptr;
    // The star is the text of the button's child object named Label; if any link of the chain is
    // absent, nothing changes.
    engine::GameObject* label = rate ? rate->GetGameObject().Find("Label") : nullptr;
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->SetText(isRated ? "\u2605" : "\u2606");
}

// A member coroutine that uses this after its wait, so the caller must hold the page until it
// ends. The handler is subscribed at the end, which means calling this twice would store each
// change twice.
engine::Task<> AddonPage::SetFavoriteButtonCorrectState(engine::CancellationToken token) {
    engine::Task<bool> reading = FavoriteAddonsFromDB().IsAddonFavorite(_addonId, token);
    const bool isFavorite = co_await reading;
    // The read may finish although the page was cancelled meanwhile. Throwing here leaves the
    // toggle alone and also ends the load that awaits this coroutine.
    token.ThrowIfCancellationRequested();
    AddonPageElementsContainer* container = ElementsContainer();
    // Showing the stored state raises OnFavoriteButtonChanged before anything listens to store it.
    if (engine::Toggle* toggle = container ? container->FavoriteButton() : nullptr) toggle->SetIsOn(isFavorite);
    const int addonId = _addonId;
    std::weak_ptr<AddonPage> weak = std::static_pointer_cast<AddonPage>(shared_from_this());
    OnFavoriteButtonChanged.Subscribe(
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
        [addonId, weak](bool isOn) { engine::FireAndForget(OnFavoriteStateChange(weak, addonId, isOn)); });
}

// Runs on after the page is gone: it keeps nothing of the page but a weak pointer. A change that
// is not stored (a full disk) is announced, and the toggle goes back to what the table holds.
engine::Task<> AddonPage::OnFavoriteStateChange(std::weak_ptr<AddonPage> page, int addonId, bool isFavorite) {
    FavoriteAddonsFromDB favorites;
    std::exception_ptr failure;
    try {
        engine::Task<> writing =
            isFavorite ? favorites.AddAddonToFavorite(addonId) : favorites.DeleteAddonFromFavorite(addonId);
        co_await writing;
    } catch (...) {
        // A co_await is not allowed inside a catch handler, so the exception is kept and dealt
        // with after the block.
        failure = std::current_exception();
    }
    if (!failure) {
        // The heart alone is easy to miss: say what the tap did.
        engine::Task<std::string> lookup =
            engine::LocalizedString("AddonPage", isFavorite ? "AddedToFavorites" : "RemovedFromFavorites")
                .GetLocalizedStringAsync();
        NativeMessageBoxWrapper::Show(co_await lookup);
        co_return;
    }
    SaveFailureMessage::Show(failure);
    // Asks the table instead of inverting isFavorite, so the toggle shows what is really stored
    // even if other taps were written in between.
    engine::Task<bool> reading = favorites.IsAddonFavorite(addonId);
    const bool stored = co_await reading;
    auto self = page.lock();
    AddonPageElementsContainer* container = self && !self->IsDisposed() ? self->ElementsContainer() : nullptr;
    // Set without notifying: a normal change would raise OnFavoriteButtonChanged and start another
    // write.
    if (engine::Toggle* toggle = container ? container->FavoriteButton() : nullptr)
        toggle->SetIsOnWithoutNotify(stored);
}

// Without a value the button stays hidden. Each call adds a handler, so a second call on the same
// page would open two boxes per click.
void AddonPage::SetSupportedVersions(std::optional<std::string> versions) {
    if (!versions) return;
    AddonPageElementsContainer* container = ElementsContainer();
    if (engine::Button* button = container ? container->SupportedVersionsButton() : nullptr)
        button->GetGameObject().SetActive(true);
    // The event is this page's own, so the handler cannot outlive it.
    OnSupportedVersionsButtonClick.Subscribe(
        [this, text = std::move(*versions)] { SupportedVersionsButtonClick(text); });
}

void AddonPage::SupportedVersionsButtonClick(const std::string& versions) {
    try {
        AddonPageElementsContainer* container = ElementsContainer();
        if (!container) return;
        engine::LocalizedString text = container->SupportedVersionsText();
        text.SetArguments({CatalogTextMarkup(versions)});
        auto box = std::make_shared<MessageBox>(*this);
        if (engine::LocalizedTextBinding* binding = box->Text()) binding->SetStringReference(std::move(text));
        if (engine::LocalizedTextBinding* title = box->Title())
            title->SetStringReference({"AddonPage", "SupportedVersions"});
        LocalPageStack().ShowLast(box);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
}

// Both kinds of ad end in the same callback; the reward ad is preceded by a question, the
// interstitial is not.
void AddonPage::ShowAdOnRewardButton() {
    if (_rewardAdType == RewardAdType::RewardAd) {
        ShowDialogueBoxWithRewardAdQuestion();
    } else if (AdsController* ads = AdsController::Instance()) {
        ads->ShowInterAd(OpenModPageAfterAd());
    } else {
        StartLoadingAddonAndOpenModPage();  // no ads in this scene: as if none was ready
    }
}

void AddonPage::ShowDialogueBoxWithRewardAdQuestion() {
    AddonPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    auto box = std::make_shared<DialogueBox>(*this);
    std::weak_ptr<UIBasePage> weak = weak_from_this();
    // Weak for the same reason as in the rating box: the page owns this box through its local
    // stack.
    box->OnYesButtonClick.Subscribe([weak] {
        auto self = std::static_pointer_cast<AddonPage>(weak.lock());
        if (!self) return;
        if (AdsController* ads = AdsController::Instance())
            ads->ShowRewardAd(self->OpenModPageAfterAd());
        else
            self->StartLoadingAddonAndOpenModPage();
    });
    if (engine::LocalizedTextBinding* text = box->Text()) text->SetStringReference(container->WatchRewardAdText());
    if (engine::LocalizedTextBinding* title = box->Title())
        title->SetStringReference({"AddonPage", "WatchRewardAdTitle"});
    LocalPageStack().ShowLast(box);
}

// The ad's result is ignored: whatever it reports, OpenModPage follows, unless this page was
// disposed while the ad ran.
AdsResultAction AddonPage::OpenModPageAfterAd() {
    std::weak_ptr<UIBasePage> weak = weak_from_this();
    return [weak](AdsResult) {
        if (auto self = std::static_pointer_cast<AddonPage>(weak.lock()); self && !self->IsDisposed())
            self->StartLoadingAddonAndOpenModPage();
    };
}

void AddonPage::StartLoadingAddonAndOpenModPage() {
    try {
        // Goes on the main stack, so this page is moved out and not hidden; it stays alive and
        // comes back when the new page closes.
        auto page = std::make_shared<OpenModPage>(MainPageStack());
        page->LoadAddon(_addonId);
        MainPageStack().ShowLast(page);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
}

// The base class goes first so that the page already counts as disposed when the work is
// cancelled: ShowSentMark then starts nothing new, and ElementsContainer yields null to late
// callbacks.
void AddonPage::Dispose() {
    PlainPage::Dispose();
    _load.Cancel();
    _mark.Cancel();
    _historyChanged.Reset();
}

}  // namespace app

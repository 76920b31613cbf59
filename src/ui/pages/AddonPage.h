#pragma once
// The add-on page: a full-screen page of one add-on, opened from the lists with the add-on's id.
// It shows the add-on's name as its header, its screenshots in a strip, its description, a
// favourite toggle stored in the saved data, a button listing the game versions it supports
// (only for add-ons that list some), all read once by LoadAndSetAddonData, and the download
// button. The download passes an ad gate drawn once per page object, half and half: an
// interstitial at once, or a question whether to watch a rewarded ad (no: nothing happens).
// Whatever the ad's outcome, the open-mod page then downloads the add-on and hands it on; a
// rewarded ad closed before its reward reports nothing, and nothing opens. A star in the bar
// opens the rate box for the add-on. Over the screenshots, "Sent" or "Update available" says
// that the add-on was sent before, following the history of what was sent.
//
// The load: the add-on query and the favourite query, then the texts (in the selected language,
// following it), the screenshots (one per frame) and the versions button. The favourite toggle
// is inert until the stored state was read and shown; from then on each change is written at
// once, without cancellation, so a write completes even if the page closes meanwhile. The load
// is the page's PageWork: Dispose cancels it, so a result that arrives after the page was closed
// changes nothing, and the load holds the page only weakly. A failing query leaves the page
// without texts, screenshots and versions, the toggle inert, and is logged and reported.
//
// Owned by std::shared_ptr, as every page.

#include <memory>
#include <optional>
#include <string>

#include "ads/AdsTypes.h"
#include "base/PageWork.h"
#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "localization/LocalizedFromDBText.h"
#include "ui/core/ICreation.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/UISimplePage.h"
#include "ui/pages/ImagesScrollRect.h"
#include "ui/pages/PlainPage.h"

namespace app {

class AddonPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        LocalizedFromDBText* HeaderText = nullptr;
        engine::Toggle* FavoriteButton = nullptr;  // on = favourite
        engine::Button* SupportedVersionsButton = nullptr;
        engine::Button* RewardButton = nullptr;  // the download button
        engine::Button* RateButton = nullptr;    // opens the rate box for this add-on
        app::ImagesScrollRect* ImagesScrollRect = nullptr;
        LocalizedFromDBText* DescriptionText = nullptr;
        engine::LocalizedString SupportedVersionsText;  // one argument: the versions
        engine::LocalizedString WatchRewardAdText;      // the question before a rewarded ad
        engine::GameObject* SentMark = nullptr;         // "Sent" or "Update available"; may be absent
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _backButton = widgets.BackButton;
        _headerText = widgets.HeaderText;
        _favoriteButton = widgets.FavoriteButton;
        _supportedVersionsButton = widgets.SupportedVersionsButton;
        _rewardButton = widgets.RewardButton;
        _rateButton = widgets.RateButton;
        _imagesScrollRect = widgets.ImagesScrollRect;
        _descriptionText = widgets.DescriptionText;
        _supportedVersionsText = widgets.SupportedVersionsText;
        _watchRewardAdText = widgets.WatchRewardAdText;
        _sentMark = widgets.SentMark;
        if (auto* mark = _sentMark.Get()) mark->SetActive(false);
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    LocalizedFromDBText* HeaderText() const { return _headerText.Get(); }
    engine::Toggle* FavoriteButton() const { return _favoriteButton.Get(); }
    engine::Button* SupportedVersionsButton() const { return _supportedVersionsButton.Get(); }
    engine::Button* RewardButton() const { return _rewardButton.Get(); }
    engine::Button* RateButton() const { return _rateButton.Get(); }
    app::ImagesScrollRect* ImagesScrollRect() const { return _imagesScrollRect.Get(); }
    LocalizedFromDBText* DescriptionText() const { return _descriptionText.Get(); }
    const engine::LocalizedString& SupportedVersionsText() const { return _supportedVersionsText; }
    const engine::LocalizedString& WatchRewardAdText() const { return _watchRewardAdText; }
    engine::GameObject* SentMark() const { return _sentMark.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<LocalizedFromDBText> _headerText;
    engine::Ref<engine::Toggle> _favoriteButton;
    engine::Ref<engine::Button> _supportedVersionsButton;
    engine::Ref<engine::Button> _rewardButton;
    engine::Ref<engine::Button> _rateButton;
    engine::Ref<app::ImagesScrollRect> _imagesScrollRect;
    engine::Ref<LocalizedFromDBText> _descriptionText;
    engine::LocalizedString _supportedVersionsText;
    engine::LocalizedString _watchRewardAdText;
    engine::Ref<engine::GameObject> _sentMark;
};

class AddonPage : public PlainPage<AddonPageElementsContainer, AddonPage> {
public:
    // Draws the page's download gate.
    AddonPage(int addonId, SimplePageStack& mainPageStack);

    // Makes the page of `addonId`, starts its load and shows it on top of `stack`: what a tap on
    // a card of any list does. Failures are logged and reported, and the user stays where they
    // were.
    static void Open(int addonId, SimplePageStack& stack);

    int AddonId() const { return _addonId; }
    RewardAdType GetRewardAdType() const { return _rewardAdType; }

    // Starts the load (fire-and-forget) and returns at once.
    void LoadAndSetAddonData();
    bool IsLoading() const { return _load.IsRunning(); }

    // The favourite toggle's new state, from the user or from the stored state being shown.
    engine::Event<bool> OnFavoriteButtonChanged;
    engine::Event<> OnSupportedVersionsButtonClick;
    engine::Event<> OnRewardButtonClick;
    engine::Event<> OnRateButtonClick;

    void Dispose() override;

protected:
    void Wire(AddonPageElementsContainer& container) override;

private:
    static engine::Task<> LoadAndSetAddonDataAsync(WorkOwner<std::weak_ptr<AddonPage>> owner);
    static engine::Task<> ShowSentMarkAsync(WorkOwner<std::weak_ptr<AddonPage>> owner, int addonId);
    void ShowSentMark();
    // Shows the stored favourite state, then starts storing the user's changes.
    engine::Task<> SetFavoriteButtonCorrectState(engine::CancellationToken token);
    static engine::Task<> OnFavoriteStateChange(std::weak_ptr<AddonPage> page, int addonId, bool isFavorite);
    void SetSupportedVersions(std::optional<std::string> versions);
    void ShowRated(bool isRated);
    void SupportedVersionsButtonClick(const std::string& versions);
    void ShowAdOnRewardButton();
    void ShowDialogueBoxWithRewardAdQuestion();
    // The ad's outcome, whichever it is, leads to the open-mod page.
    AdsResultAction OpenModPageAfterAd();
    void StartLoadingAddonAndOpenModPage();

    int _addonId;
    RewardAdType _rewardAdType;
    PageWork _load;
    PageWork _mark;  // the "sent" mark's, again after each change of the history
    engine::Subscription _historyChanged;
};

}  // namespace app

/*
 * Turns the catalog update's state into the text, visibility and enabled state of the page's
 * catalog lines. The constructor decides what each button event does; Wire then ties the
 * template's buttons to those events, listens for status changes and fills the lines once. A tap
 * on "Check now" touches no widget itself: the lines move when the update reports a new status and
 * ShowCatalogStatus runs again.
 */
#include "ui/pages/SettingsPage.h"

#include <ctime>
#include <string>

#include "engine/core/GameObject.h"
#include "store/CatalogUpdate.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/ConsentPage.h"

namespace app {

namespace {

constexpr const char* Table = "SettingsPage";

// "2027-01-05 14:30" in the device's time zone: read alike in every language.
std::string LocalTime(int64_t unixSeconds) {
    std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// An update that is absent or has an empty Url gives NoUpdates whatever its outcome. Outcomes
// other than None use their ToString name as the key, so the table needs an entry under each of
// those names.
const char* StatusKey(const CatalogUpdate* update) {
    if (!update || update->Settings().Url.empty()) return "NoUpdates";
    const CatalogCheckOutcome outcome = update->Status().Outcome;
    return outcome == CatalogCheckOutcome::None ? "NeverChecked" : ToString(outcome);
}

}  // namespace

void SettingsPageElementsContainer::SetCatalogWidgets(const CatalogWidgets& widgets) {
    _version = widgets.Version;
    _lastCheck = widgets.LastCheck;
    _status = widgets.Status;
    _reason = widgets.Reason;
    _checkNow = widgets.CheckNowButton;
}

SettingsPage::SettingsPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {
    // The events are this page's own, so the handlers cannot outlive it.
    OnBackButtonClick.Subscribe([this] { OnEscapePressed(); });
    // The update is looked up at the tap, not captured, so with none present the tap does nothing.
    OnCheckNowButtonClick.Subscribe([] {
        if (auto update = CatalogUpdate::Current()) update->RequestCheck();
    });
    OnConsentChoicesButtonClick.Subscribe([] { ConsentPage::ShowChoices(SimplePageStack::PageStack()); });
}

void SettingsPage::Wire(SettingsPageElementsContainer& container) {
    RaiseOnClick(container.BackButton(), &SettingsPage::OnBackButtonClick);
    RaiseOnClick(container.CheckNowButton(), &SettingsPage::OnCheckNowButtonClick);
    RaiseOnClick(container.ConsentChoicesButton(), &SettingsPage::OnConsentChoicesButtonClick);
    if (auto update = CatalogUpdate::Current())
        _catalogStatus = update->OnStatusChanged().Listen([this] { ShowCatalogStatus(); });
    // Called directly too, so the lines are filled even when there is no update to listen to.
    ShowCatalogStatus();
}

void SettingsPage::ShowCatalogStatus() {
    // A status change may arrive when the page is disposed or has no container; there is nothing
    // to write to then.
    SettingsPageElementsContainer* container = IsDisposed() ? nullptr : ElementsContainer();
    if (!container) return;
    const std::shared_ptr<CatalogUpdate> update = CatalogUpdate::Current();
    const CatalogUpdateStatus status = update ? update->Status() : CatalogUpdateStatus{};
    // The date is cut to its first ten characters: "2027-01-05T14:30" shows as "2027-01-05", and a
    // shorter one is shown whole.
    if (auto* version = container->CatalogVersionText()) {
        if (status.Version > 0)
            version->SetStringReference(engine::LocalizedString(Table, "CatalogVersion")
                                            .WithArguments(std::to_string(status.Version), status.Date.substr(0, 10)));
        else
            version->SetStringReference({Table, "CatalogPackaged"});
    }
    const bool follows = update && !update->Settings().Url.empty();
    if (auto* lastCheck = container->CatalogLastCheckText()) {
        lastCheck->GetGameObject().SetActive(follows);
        if (status.LastCheck > 0)
            lastCheck->SetStringReference(
                engine::LocalizedString(Table, "LastCheck").WithArguments(LocalTime(status.LastCheck)));
        else
            lastCheck->SetStringReference({Table, "NeverChecked"});
    }
    if (auto* line = container->CatalogStatusText()) {
        const char* key = StatusKey(update.get());
        // The last-check line has its own NeverChecked text, so this line hides rather than repeat
        // it. The key is made a string because == on two char pointers would compare addresses.
        line->GetGameObject().SetActive(std::string(key) != "NeverChecked");
        line->SetStringReference({Table, key});
    }
    const bool failed = status.Outcome == CatalogCheckOutcome::CouldNotCheck ||
                        status.Outcome == CatalogCheckOutcome::Refused ||
                        status.Outcome == CatalogCheckOutcome::DiskFull;
    if (auto* reason = container->CatalogReasonText()) {
        // The text below is set even while hidden, so an old reason does not linger.
        reason->GetGameObject().SetActive(follows && failed && !status.Reason.empty());
        reason->SetText(status.Reason);
    }
    if (auto* checkNow = container->CheckNowButton()) {
        checkNow->GetGameObject().SetActive(follows);
        // Disabled during a check, and enabled again by the status change that ends it.
        checkNow->SetInteractable(status.Outcome != CatalogCheckOutcome::Checking);
    }
}

}  // namespace app

/*
 * Feeds the favourites list from one id query that remembers how far it has read, and keeps that
 * position right when a favourite is removed. Wire ties the list's events to the page: a request
 * for more ids runs the same load that FillScrollRect starts, and the ids go back to the list
 * through AddAddons. The coroutines are static and reach the page through a weak reference after
 * their waits, so one that resumes late finds out that the page is gone.
 */
#include "ui/pages/FavoriteAddonsListPage.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/NativeMessageBoxWrapper.h"
#include "ui/pages/SaveFailureMessage.h"

namespace app {

void FavoriteAddonsListPage::Wire(FavoriteAddonsListPageElementsContainer& container) {
    if (auto* message = container.HasNoFavoritesText()) message->GetGameObject().SetActive(false);
    // The handlers hold the page weakly: a strong pointer stored in a button's or the list's event
    // would keep the page alive for as long as that subscription lasts.
    std::weak_ptr<UIBasePage> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<FavoriteAddonsListPage>(weak.lock()); };
    if (auto* back = container.BackButton())
        back->OnClick.Subscribe([page] {
            if (auto self = page()) self->OnEscapePressed();
        });
    if (auto* list = container.AddonsScrollRect()) {
        list->OnCardClick.Subscribe([page](int addonId) {
            if (auto self = page()) self->ShowAddonPage(addonId);
        });
        list->OnCardRemove.Subscribe([page](int addonId) {
            if (auto self = page()) engine::FireAndForget(self->RemoveFavorite(addonId));
        });
        list->OnAllAddonsIdAdded.Subscribe([page] {
            // The run reports its own failure; the ids are the list's already.
            if (auto self = page()) engine::FireAndForget(self->LoadNextAddonPageData());
        });
    }
}

void FavoriteAddonsListPage::FillScrollRect() {
    _cancellationToken.Run(Weak(), &FavoriteAddonsListPage::FillScrollRectAsync, _favoriteAddons);
}

// shared_from_this throws std::bad_weak_ptr unless a std::shared_ptr already owns the page, so no
// load or removal can be started from a constructor.
std::weak_ptr<FavoriteAddonsListPage> FavoriteAddonsListPage::Weak() {
    return std::static_pointer_cast<FavoriteAddonsListPage>(shared_from_this());
}

engine::Task<> FavoriteAddonsListPage::FillScrollRectAsync(Owner owner,
                                                           std::shared_ptr<FavoriteAddonsIdGetterFromDB> query) {
    engine::Task<std::vector<int>> load = LoadNextAddonPageDataAsync(owner, std::move(query));
    std::vector<int> ids = co_await load;
    // Any id at all means there is a card to show, so the message stays hidden. On the refill
    // after the last card was removed, an empty answer means that no unread favourite is left
    // either.
    if (!ids.empty()) co_return;
    if (std::shared_ptr<FavoriteAddonsListPage> self = owner.Get())
        if (FavoriteAddonsListPageElementsContainer* container = self->ElementsContainer())
            if (engine::Text* message = container->HasNoFavoritesText()) message->GetGameObject().SetActive(true);
}

// Passes the same query object as FillScrollRect, so each call reads on from where the one before
// stopped.
engine::Task<std::optional<std::vector<int>>> FavoriteAddonsListPage::LoadNextAddonPageData() {
    return _cancellationToken.Start(Weak(), &FavoriteAddonsListPage::LoadNextAddonPageDataAsync, _favoriteAddons);
}

engine::Task<std::vector<int>> FavoriteAddonsListPage::LoadNextAddonPageDataAsync(
    Owner owner, std::shared_ptr<FavoriteAddonsIdGetterFromDB> query) {
    engine::Task<std::vector<int>> load = query->LoadNextAddonsPageData(owner.Token());
    std::vector<int> ids = co_await load;
    // Closed meanwhile: nothing is added (and the run's answer is none).
    if (std::shared_ptr<FavoriteAddonsListPage> self = owner.Get())
        if (FavoriteAddonsListPageElementsContainer* container = self->ElementsContainer())
            if (AddonsListScrollRect* list = container->AddonsScrollRect()) list->AddAddons(ids);
    co_return ids;
}

void FavoriteAddonsListPage::ShowAddonPage(int addonId) { AddonPage::Open(addonId, MainPageStack()); }

engine::Task<> FavoriteAddonsListPage::RemoveFavorite(int addonId) { return RemoveFavoriteAsync(Weak(), addonId); }

// The stored favourite goes first; a failure there returns before the card or the read position is
// touched, so the list still matches the store. Example: with 20 ids read and one of them removed,
// the unread row at place 21 moves up to 20, so the next read has to start one row earlier or it
// would skip that favourite.
engine::Task<> FavoriteAddonsListPage::RemoveFavoriteAsync(std::weak_ptr<FavoriteAddonsListPage> page, int addonId) {
    try {
        engine::Task<> removing = FavoriteAddonsFromDB().DeleteAddonFromFavorite(addonId);
        co_await removing;
    } catch (...) {
        SaveFailureMessage::Show(std::current_exception());
        co_return;
    }
    {
        // Comes before the page is looked up, so the user gets the confirmation even when the page
        // was closed during the removal.
        engine::Task<std::string> lookup =
            engine::LocalizedString("AddonPage", "RemovedFromFavorites").GetLocalizedStringAsync();
        NativeMessageBoxWrapper::Show(co_await lookup);
    }
    std::shared_ptr<FavoriteAddonsListPage> self = page.lock();
    // A closed page can still be held by another owner, so a successful lock alone does not prove
    // it is open.
    if (!self || self->IsDisposed()) co_return;
    // The row was read already, so the next page of ids starts one row earlier.
    self->_favoriteAddons->ForgetOneRead();
    FavoriteAddonsListPageElementsContainer* container = self->ElementsContainer();
    AddonsListScrollRect* list = container ? container->AddonsScrollRect() : nullptr;
    if (!list || !list->RemoveAddon(addonId)) co_return;
    // The last card gone: the next page tells whether favourites remain unread, and shows the
    // message when none does.
    if (list->DataSource().empty() && !self->IsLoading()) self->FillScrollRect();
}

void FavoriteAddonsListPage::Dispose() {
    PlainPage::Dispose();
    // Stops id loads only. A removal is not a run of this object: it finishes its store write and
    // its message, then finds the page disposed and returns.
    _cancellationToken.Cancel();
}

}  // namespace app

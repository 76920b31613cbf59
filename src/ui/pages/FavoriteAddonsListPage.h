#pragma once
// The favourites list: a full-screen page with the add-on cards of the user's favourites, paged
// and filled lazily like the add-ons list, from the saved-data store. When the user has no
// favourite at all, it shows a message instead of cards. A tap on a card opens the add-on page.
//
// The list shows the favourites as they were when each page of ids was read; a favourite removed
// elsewhere meanwhile keeps its card until the next visit. Each card has a remove button: a tap
// removes the add-on from the favourites, then its card from the list (the message shows when the
// last one goes); a removal that is not stored is announced and the card stays.
//
// Id loads are runs of the page's PageWork; Dispose cancels the running one, so ids that arrive
// after the page was closed change nothing. Failures: a failing first load leaves the list empty
// without the message; a failing later load (asked for by the list) stops the paging. Either is
// logged and reported once.
//
// Owned by std::shared_ptr, as every page.

#include <memory>
#include <optional>
#include <vector>

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/queries/FavoriteAddonsIdGetterFromDB.h"
#include "ui/core/ICreation.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/UISimplePage.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/PlainPage.h"

namespace app {

class FavoriteAddonsListPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        engine::Text* HasNoFavoritesText = nullptr;
        AddonsListScrollRect* AddonsScrollRect = nullptr;
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _backButton = widgets.BackButton;
        _hasNoFavoritesText = widgets.HasNoFavoritesText;
        _addonsScrollRect = widgets.AddonsScrollRect;
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    // The message shown when there are no favourites; its text is set on the template.
    engine::Text* HasNoFavoritesText() const { return _hasNoFavoritesText.Get(); }
    AddonsListScrollRect* AddonsScrollRect() const { return _addonsScrollRect.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Text> _hasNoFavoritesText;
    engine::Ref<AddonsListScrollRect> _addonsScrollRect;
};

class FavoriteAddonsListPage : public PlainPage<FavoriteAddonsListPageElementsContainer, FavoriteAddonsListPage> {
public:
    explicit FavoriteAddonsListPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {}

    // Starts the first load (fire-and-forget); shows the message when it finds no favourite.
    void FillScrollRect();
    bool IsLoading() const { return _cancellationToken.IsRunning(); }
    // Removes the favourite, then its card; completes when both are done or the removal failed
    // (announced). Runs on after the page is gone, without touching it.
    engine::Task<> RemoveFavorite(int addonId);

    void Dispose() override;

protected:
    void Wire(FavoriteAddonsListPageElementsContainer& container) override;

private:
    using Owner = WorkOwner<std::weak_ptr<FavoriteAddonsListPage>>;

    // The next ids, handed to the list; none when cancelled or failed (the failure is reported).
    engine::Task<std::optional<std::vector<int>>> LoadNextAddonPageData();
    // The bodies of the runs; `query` is the page's, kept until the run ends.
    static engine::Task<std::vector<int>> LoadNextAddonPageDataAsync(
        Owner owner, std::shared_ptr<FavoriteAddonsIdGetterFromDB> query);
    static engine::Task<> FillScrollRectAsync(Owner owner, std::shared_ptr<FavoriteAddonsIdGetterFromDB> query);
    void ShowAddonPage(int addonId);
    static engine::Task<> RemoveFavoriteAsync(std::weak_ptr<FavoriteAddonsListPage> page, int addonId);
    std::weak_ptr<FavoriteAddonsListPage> Weak();

    // Shared with the running load, which must not outlive it.
    std::shared_ptr<FavoriteAddonsIdGetterFromDB> _favoriteAddons = std::make_shared<FavoriteAddonsIdGetterFromDB>();
    PageWork _cancellationToken;  // the latest id load's
};

}  // namespace app

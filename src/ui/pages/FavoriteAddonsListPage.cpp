/*
 * Feeds a card list with favourite ids one page at a time. FillScrollRect asks for the first page
 * and reveals the message if that page is empty; further pages are requested when the list raises
 * OnAllAddonsIdAdded. Both paths run through LoadNextAddonPageData, which hands the ids to the
 * list and keeps the running load's cancellation source in _cancellationToken. IsLoading reads
 * that field, and Dispose cancels through it.
 */
#include "ui/pages/FavoriteAddonsListPage.h"

#include <exception>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace app {
namespace {

// Awaits a load the list asked for and lets its failure go unreported: the list just stops
// asking.
engine::Task<> IgnoringFailures(engine::Task<std::optional<std::vector<int>>> load) {
    try {
        co_await load;
    } catch (...) {}
}

}  // namespace

void FavoriteAddonsListPage::Wire(FavoriteAddonsListPageElementsContainer& container) {
    // Stays hidden until the first load has answered with an empty list.
    if (auto* message = container.HasNoFavoritesText()) message->GetGameObject().SetActive(false);
    // The widgets' handlers hold the page weakly, so a subscription does not keep it alive, and an
    // event that comes after its end does nothing.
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
        list->OnAllAddonsIdAdded.Subscribe([page] {
            if (auto self = page()) engine::FireAndForget(IgnoringFailures(self->LoadNextAddonPageData()));
        });
    }
}

void FavoriteAddonsListPage::FillScrollRect() {
    engine::FireAndForget(FillScrollRectAsync(std::static_pointer_cast<FavoriteAddonsListPage>(shared_from_this())));
}

engine::Task<> FavoriteAddonsListPage::FillScrollRectAsync(std::shared_ptr<FavoriteAddonsListPage> self) {
    engine::Task<std::optional<std::vector<int>>> load = self->LoadNextAddonPageData();
    std::optional<std::vector<int>> ids = co_await load;
    // No value means the load was cancelled, so the message stays hidden; an empty list on this
    // first page means no favourites. An empty later page arrives through the handler in Wire
    // instead and leaves the message alone.
    if (ids && ids->empty())
        if (FavoriteAddonsListPageElementsContainer* container = self->ElementsContainer())
            if (engine::Text* message = container->HasNoFavoritesText()) message->GetGameObject().SetActive(true);
}

engine::Task<std::optional<std::vector<int>>> FavoriteAddonsListPage::LoadNextAddonPageData() {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    // Stored before the load is started: a load that finishes at once clears the field itself, and
    // storing it afterwards would leave IsLoading true.
    _cancellationToken = source;
    return LoadNextAddonPageDataAsync(std::static_pointer_cast<FavoriteAddonsListPage>(shared_from_this()),
                                      std::move(source));
}

// The page stays alive until the query ends: the query object it owns must outlive each call.
engine::Task<std::optional<std::vector<int>>> FavoriteAddonsListPage::LoadNextAddonPageDataAsync(
    std::shared_ptr<FavoriteAddonsListPage> self, std::shared_ptr<engine::CancellationTokenSource> source) {
    std::optional<std::vector<int>> result;
    std::exception_ptr failure;
    try {
        engine::Task<std::vector<int>> query = self->_favoriteAddons.LoadNextAddonsPageData(source->Token());
        std::vector<int> ids = co_await query;
        // Cancellation may come while the query runs and the query may still return ids; they are
        // dropped here and the result stays without a value.
        if (!source->IsCancellationRequested()) {
            if (FavoriteAddonsListPageElementsContainer* container = self->ElementsContainer())
                if (AddonsListScrollRect* list = container->AddonsScrollRect()) list->AddAddons(ids);
            result = std::move(ids);
        }
    } catch (const engine::OperationCanceled&) {
        // Closed meanwhile: nothing added, no answer.
    } catch (...) {
        // Held until the field below is cleared, so a failed load does not leave IsLoading true.
        failure = std::current_exception();
    }
    // A newer load may have stored its own source during the wait; clearing that one would hide it
    // from IsLoading and Dispose.
    if (self->_cancellationToken == source) self->_cancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

void FavoriteAddonsListPage::ShowAddonPage(int addonId) { AddonPage::Open(addonId, MainPageStack()); }

void FavoriteAddonsListPage::Dispose() {
    PlainPage::Dispose();
    // Null when no load is running. A cancelled load gives no value, so FillScrollRectAsync then
    // leaves the message alone.
    if (_cancellationToken) _cancellationToken->Cancel();
}

}  // namespace app

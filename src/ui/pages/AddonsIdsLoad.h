#pragma once
// What the pages that page an add-ons list through an AddonsIdGetterFromDB share -- the add-ons
// list and the categories list: the wiring of the list to the page, and the id loads. One load
// reads the next ids of its query and hands them to the page's list, unless the load was
// cancelled meanwhile.

#include <functional>
#include <memory>

#include "engine/async/Cancellation.h"
#include "store/queries/AddonsIdGetterFromDB.h"

#include "ui/pages/AddonsListScrollRect.h"

namespace app {

// A tapped card of `list` calls `showAddonPage` on `page`; the list's request for more ids calls
// `loadNext`. The handlers hold the page weakly: a container can outlive its page by the rest of
// a frame.
template <typename Page>
void WireAddonsList(Page& page, AddonsListScrollRect* list, void (Page::*showAddonPage)(int),
                    void (Page::*loadNext)()) {
    if (!list) return;
    std::weak_ptr<Page> weak = std::static_pointer_cast<Page>(page.shared_from_this());
    list->OnCardClick.Subscribe([weak, showAddonPage](int addonId) {
        if (auto self = weak.lock()) ((*self).*showAddonPage)(addonId);
    });
    list->OnAllAddonsIdAdded.Subscribe([weak, loadNext] {
        if (auto self = weak.lock()) ((*self).*loadNext)();
    });
}

// Starts one load, fire-and-forget. A new cancellation source is stored in `latest` (replacing,
// not cancelling, one stored there before) and cleared again when the load ends, if `latest`
// still holds it. `list` is asked for the target list when the ids have arrived (null: nowhere to
// add them). `owner` is kept alive until the load ends: it holds `latest` and whatever `list`
// reads; `query` is kept as well, so an owner may replace its query while a load of the previous
// one runs. Cancellation ends a load quietly; other failures reach the log of unobserved errors.
void StartNextAddonsIdsLoad(std::shared_ptr<void> owner, std::shared_ptr<AddonsIdGetterFromDB> query,
                            std::shared_ptr<engine::CancellationTokenSource>& latest,
                            std::function<AddonsListScrollRect*()> list);

}  // namespace app

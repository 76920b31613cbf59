#pragma once
// What the pages that page an add-ons list through an AddonsIdGetterFromDB share -- the add-ons
// list and the categories list: the wiring of the list to the page, and the id loads. One load
// reads the next ids of its query and hands them to the page's list, unless the load was
// cancelled meanwhile; a failure is logged and reported (PageWork).

#include <memory>
#include <vector>

#include "base/PageWork.h"
#include "engine/async/Task.h"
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

namespace detail {

template <typename Page, typename List>
engine::Task<> LoadNextAddonsIds(WorkOwner<std::weak_ptr<Page>> owner, std::shared_ptr<AddonsIdGetterFromDB> query,
                                 List list) {
    engine::Task<std::vector<int>> load = query->LoadNextAddonsPageData(owner.Token());
    std::vector<int> ids = co_await load;
    if (std::shared_ptr<Page> self = owner.Get())
        if (AddonsListScrollRect* target = list(*self)) target->AddAddons(ids);
}

}  // namespace detail

// Starts one load of the next ids of `query` as a run of `work` (fire-and-forget), replacing the
// run before it. When the ids have arrived, `list` (a function of the page, copied into the load)
// is asked for the page's list (null: nowhere to add them). The page is held weakly; `query` is kept until the load
// ends, so a page may replace its query while a load of the previous one runs.
template <typename Page, typename List>
void StartNextAddonsIdsLoad(PageWork& work, Page& page, std::shared_ptr<AddonsIdGetterFromDB> query, List list) {
    work.Run(std::weak_ptr<Page>(std::static_pointer_cast<Page>(page.shared_from_this())),
             &detail::LoadNextAddonsIds<Page, List>, std::move(query), list);
}

}  // namespace app

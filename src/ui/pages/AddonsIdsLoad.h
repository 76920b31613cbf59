#pragma once
// The id loads of the pages that page an add-ons list through an AddonsIdGetterFromDB: the
// add-ons list and the categories list. One load reads the next ids of its query and hands them
// to the page's list, unless the load was cancelled meanwhile.

#include <functional>
#include <memory>

#include "engine/async/Cancellation.h"
#include "store/queries/AddonsIdGetterFromDB.h"

namespace app {

class AddonsListScrollRect;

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

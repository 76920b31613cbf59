/*
 * Loads the next add-on ids in the background and adds them to the list the caller's function
 * returns. The start puts the load's cancellation source in `latest`, and the load empties that
 * slot when it ends, unless a newer load has taken it.
 */
#include "ui/pages/AddonsIdsLoad.h"

#include <exception>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace app {
namespace {

// `latest` lives in `owner`, which the coroutine keeps until its end.
engine::Task<> LoadNextAddonsIds(std::shared_ptr<void> /*owner*/, std::shared_ptr<AddonsIdGetterFromDB> query,
                                 std::shared_ptr<engine::CancellationTokenSource> source,
                                 std::shared_ptr<engine::CancellationTokenSource>& latest,
                                 std::function<AddonsListScrollRect*()> list) {
    std::exception_ptr failure;
    try {
        engine::Task<std::vector<int>> load = query->LoadNextAddonsPageData(source->Token());
        std::vector<int> ids = co_await load;
        // A cancel can arrive after the query has its result, so it is checked again before `list`
        // is asked for the target.
        if (!source->IsCancellationRequested())
            if (AddonsListScrollRect* target = list()) target->AddAddons(ids);
    } catch (const engine::OperationCanceled&) {
        // Closed or replaced meanwhile: nothing to add.
    } catch (...) {
        // Held back until `latest` has been cleared, then rethrown to the caller.
        failure = std::current_exception();
    }
    // If load B replaced load A, `latest` holds B's source when A ends and must stay.
    if (latest == source) latest = nullptr;
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

void StartNextAddonsIdsLoad(std::shared_ptr<void> owner, std::shared_ptr<AddonsIdGetterFromDB> query,
                            std::shared_ptr<engine::CancellationTokenSource>& latest,
                            std::function<AddonsListScrollRect*()> list) {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    latest = source;
    engine::FireAndForget(
        LoadNextAddonsIds(std::move(owner), std::move(query), std::move(source), latest, std::move(list)));
}

}  // namespace app

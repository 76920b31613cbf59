#pragma once
// AddonDataGetterFromDB: everything the add-on page shows of one add-on -- its name and
// description ids, its versions text and its screenshot keys.
//
// The texts and the screenshot keys are two queries started together. The texts' row is read at
// once; the screenshot rows are read on a worker thread, on the same connection (the library's
// serialized mode orders that against statements the main thread runs meanwhile).

#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "store/queries/CatalogRecords.h"

namespace app {

class AddonDataGetterFromDB {
public:
    // Waits for both queries, then fails with the first failure of the two (the texts' first):
    // KeyNotFoundException "Данных не оказалось" when the add-on does not exist or has no
    // screenshot (an add-on without images cannot be shown), InvalidCastException when a name or
    // description id is NULL, OperationCanceled when `token` was cancelled by the time both
    // finished, or the executer's failure.
    engine::Task<AddonData> GetAddonData(int addonId, engine::CancellationToken token = {});

private:
    // The record without its ImageKeys.
    static engine::Task<AddonData> GetTexts(int addonId, engine::CancellationToken token);
    static engine::Task<std::vector<std::string>> GetImageKeys(int addonId, engine::CancellationToken token);
};

}  // namespace app

#pragma once
// PreviewAddonDataGetterFromDB: the name id and preview image key of one add-on, for a list card.

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "store/queries/CatalogRecords.h"

namespace app {

class PreviewAddonDataGetterFromDB {
public:
    // Fails with KeyNotFoundException "Данных не оказалось" when the add-on does not exist, with
    // InvalidCastException when its name id or preview key is NULL, and as the executer fails.
    engine::Task<AddonPreviewData> GetPreviewData(int addonId, engine::CancellationToken token = {});
};

}  // namespace app

#pragma once
// LocalizationDataGetterFromDB: one catalog text (an add-on's name or description, a category's
// name) in one language, from the catalog's localization table.

#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/localization/Locale.h"

namespace app {

class LocalizationDataGetterFromDB {
public:
    // The text of `localizationId` in the column of `locale`'s code. Fails with
    // ArgumentException "Неизвестная локаль " + code for a code outside the catalog's eleven,
    // with KeyNotFoundException "Данных не оказалось" when the id has no row, with
    // InvalidCastException when the text is NULL in that language, and as the executer fails.
    engine::Task<std::string> Load(int localizationId, engine::Locale locale, engine::CancellationToken token = {});
};

}  // namespace app

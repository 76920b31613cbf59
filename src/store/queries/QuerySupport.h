#pragma once
// What the query objects share: the way to the two databases and the single-row read.
//
// A single-row read runs a reader and builds its result from the first row; later rows are
// ignored, and no row at all fails with KeyNotFoundException "Данных не оказалось". Columns are
// read by position; reading NULL as an integer or a text fails with InvalidCastException.

#include <memory>

#include "store/DataBaseCommandExecuter.h"
#include "store/DataReader.h"

namespace app {

struct QuerySupport {
    // The message of every single-row read that finds no row.
    static constexpr const char* NoDataMessage = "Данных не оказалось";

    // The catalog's executer. Throws InvalidOperationException when the catalog was never
    // opened (start-up opens it before any page can ask).
    static std::shared_ptr<DataBaseCommandExecuter> Catalog();
    // The saved data's executer; the same failure when it was never opened.
    static std::shared_ptr<DataBaseCommandExecuter> SavedData();

    // Moves `reader` onto its first row; throws KeyNotFoundException(NoDataMessage) when the
    // result has none.
    static void ReadFirstRow(DataReader& reader);
};

}  // namespace app

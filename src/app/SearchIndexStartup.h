#pragma once
// The search index at start-up: copied from the packaged assets into the data folder on every
// launch, like the catalog, and opened in SearchIndexDataBase::Instance() once copied. The
// start-loading page runs it beside its wait, which is far longer than the copy, and awaits it
// before it says how the load went: a catalog without its index opens with search marked
// unavailable.

#include "engine/async/Task.h"
#include "ui/pages/StartLoadingPageFailure.h"

namespace app {

// Copies the index and opens it. Answers why search cannot work, None when it can; never fails.
// A failed copy or open is logged (an open also reported); the index then stays closed.
engine::Task<StartLoadingFailure> LoadSearchIndex();

}  // namespace app

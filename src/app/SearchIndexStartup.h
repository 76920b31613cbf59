#pragma once
// The search index at start-up: copied from the packaged assets into the data folder on every
// launch, like the catalog, and opened in SearchIndexDataBase::Instance() once copied. It runs
// beside the start-loading page's wait, which is far longer than the copy, so search is ready
// when the main menu appears. A failed copy or open is logged and reported; the app then runs
// without search results (every query finds nothing).

namespace app {

// Starts the copy and the opening; returns at once (fire-and-forget).
void StartSearchIndexLoading();

}  // namespace app

#pragma once
// The first page a user sees on every launch: it copies the catalog from the packaged assets
// into the data folder, opens the catalog and the saved-data databases, and waits for the user
// to press its loaded button.
//
// States:
//   Loading  -- LoadDataBase started: indicator moving, percentage shown, both buttons hidden,
//               progress 0 -> 1 (the 7 s wait fills the first WaitShare of the bar, the copy
//               the rest)
//   Loaded   -- the copy succeeded, both databases opened and the search index (when the page
//               has one to prepare) is ready: full bar, LoadedButton shown
//   LoadedWithoutSearch -- the catalog is as in Loaded, the search index is not: bar and
//               indicator hidden, the warning mark and the advice for SearchFailure() shown,
//               LoadedButton shown. The catalog works; only search does not, and the app says so
//               here and in the search field rather than claim full success or keep the user out.
//   Failed   -- the copy failed, or a database would not open: bar and indicator hidden, the
//               failure mark and the advice for LastFailure() shown, RestartButton shown
// Loaded and LoadedWithoutSearch lead to the main menu (the button raises OnLoadedButtonClick);
// Failed leads back to Loading through the restart button, on the same page with the same loader.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "loaders/IFileLoader.h"
#include "loaders/LoadStatus.h"
#include "ui/pages/PlainPage.h"
#include "ui/pages/StartLoadingPageElementsContainer.h"
#include "ui/pages/StartLoadingPageFailure.h"

namespace app {

class StartLoadingPage : public PlainPage<StartLoadingPageElementsContainer, StartLoadingPage> {
public:
    explicit StartLoadingPage(SimplePageStack& mainPageStack);
    ~StartLoadingPage() override;

    // Starts a load and returns at once (fire-and-forget); its failures end in the failed look.
    void LoadDataBase();
    // The load in progress or last finished, for callers that want to wait for it.
    bool IsLoading() const { return _isLoading; }
    // Why the last load failed; None while loading and after a success.
    StartLoadingFailure LastFailure() const { return _lastFailure; }

    // How the page prepares the search index: started with every load, at its beginning (beside
    // the wait), and awaited before the end look; it answers why search cannot work, None when
    // it can, and never fails. Without one the page has no search to prepare.
    using SearchIndexLoad = std::function<engine::Task<StartLoadingFailure>()>;
    void SetSearchIndexLoad(SearchIndexLoad load) { _searchIndexLoad = std::move(load); }
    // Why the last load left search unavailable; None while loading, when search is ready, and
    // when the catalog itself failed.
    StartLoadingFailure SearchFailure() const { return _searchFailure; }

    // The share of the bar that the fixed wait before the copy fills (0..1).
    static constexpr float WaitShare = 0.8f;

    engine::Event<> OnRestartButtonClick;
    engine::Event<> OnLoadedButtonClick;

    void Dispose() override;

protected:
    void Wire(StartLoadingPageElementsContainer& container) override;

private:
    engine::Task<> LoadDataBaseAsync();
    engine::Task<StartLoadingFailure> OpenDataBases();
    void OnLoadingProgress(float value);
    // Shows `value` (0..1 of the whole load) on the bar and the percentage.
    void ShowProgress(float value);
    void ShowLoadingLook();
    void ShowEndLook(StartLoadingFailure failure, StartLoadingFailure searchFailure);
    void StartWaitMotion();

    std::shared_ptr<IFileLoader> _fileLoader;
    engine::Subscription _progressSubscription;
    std::shared_ptr<engine::Tween> _waitMotion;
    bool _isLoading = false;
    StartLoadingFailure _lastFailure = StartLoadingFailure::None;
    SearchIndexLoad _searchIndexLoad;
    StartLoadingFailure _searchFailure = StartLoadingFailure::None;
};

}  // namespace app

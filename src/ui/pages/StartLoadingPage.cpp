#include "ui/pages/StartLoadingPage.h"

#include <exception>
#include <optional>

#include "base/BucketData.h"
#include "base/FillFileNames.h"
#include "base/FolderToSave.h"
#include "base/TaskExtensions.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "loaders/FileLoader.h"
#include "loaders/FileLoaderWithEvents.h"
#include "store/DataBaseExecuters.h"

namespace app {

namespace {
constexpr double LoadingLookMilliseconds = 7000;
}

StartLoadingPage::StartLoadingPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {
    OnRestartButtonClick.Subscribe([this] { LoadDataBase(); });
    _fileLoader = std::make_shared<FileLoaderWithEvents>(std::make_shared<FileLoader>(BucketData::ObjectsListFileKey));
    _fileLoader->SetIsOverwriteFile(true);
}

StartLoadingPage::~StartLoadingPage() = default;

void StartLoadingPage::Wire(StartLoadingPageElementsContainer& container) {
    RaiseOnClick(container.RestartButton(), &StartLoadingPage::OnRestartButtonClick);
    RaiseOnClick(container.LoadedButton(), &StartLoadingPage::OnLoadedButtonClick);
    _progressSubscription = _fileLoader->OnProgressUpdate().Listen([this](float value) { OnLoadingProgress(value); });
}

void StartLoadingPage::LoadDataBase() { engine::FireAndForget(LoadDataBaseAsync()); }

// The page keeps itself alive while a load runs; after each wait it checks whether it was
// disposed meanwhile, and then only finishes the load without touching widgets.
engine::Task<> StartLoadingPage::LoadDataBaseAsync() {
    auto self = shared_from_this();
    _isLoading = true;
    _lastFailure = StartLoadingFailure::None;
    _searchFailure = StartLoadingFailure::None;
    ShowLoadingLook();
    StartWaitMotion();
    // The search index is copied beside the wait, the catalog after it.
    std::optional<engine::Task<StartLoadingFailure>> search;
    if (_searchIndexLoad) search.emplace(_searchIndexLoad());
    co_await engine::Delay(LoadingLookMilliseconds);
    if (_waitMotion) _waitMotion->Kill(engine::KillMode::Complete);
    _waitMotion.reset();
    LoadStatus status = co_await _fileLoader->Load({});
    StartLoadingFailure failure = FailureOfCopy(status);
    if (failure == StartLoadingFailure::None && !co_await OpenDataBases()) failure = StartLoadingFailure::Corrupt;
    StartLoadingFailure searchFailure = StartLoadingFailure::None;
    if (search) {
        co_await search->WhenCompleted();
        if (std::exception_ptr error = search->Exception()) {
            // It should answer rather than fail; a failure still leaves search unavailable.
            search->MarkObserved();
            TaskExtensions::ReportFailure(error);
            searchFailure = StartLoadingFailure::Other;
        } else {
            searchFailure = search->GetResult();
        }
    }
    _isLoading = false;
    _lastFailure = failure;
    // Search matters only to a catalog that loaded.
    _searchFailure = failure == StartLoadingFailure::None ? searchFailure : StartLoadingFailure::None;
    ShowEndLook(failure, _searchFailure);
}

// The wait before the copy has no progress of its own; the bar fills its share of the bar
// evenly over it, so that a first-time user sees the app working rather than hung.
void StartLoadingPage::StartWaitMotion() {
    auto* container = ElementsContainer();
    if (!container) return;
    if (_waitMotion) _waitMotion->Kill();
    std::weak_ptr<StartLoadingPage> weak = std::static_pointer_cast<StartLoadingPage>(shared_from_this());
    _waitMotion = engine::Tween::FromTo(0, WaitShare, LoadingLookMilliseconds / 1000, [weak](float value) {
        if (auto page = weak.lock()) page->ShowProgress(value);
    });
    _waitMotion->SetLink(container->GetGameObject());
}

// A catalog that is not a database, or a data folder where the saved data cannot be created,
// fails here; the page then shows its failed look instead of loading for ever. SQLite opens any
// file without reading it (an empty file is an empty database), so the catalog's schema is
// checked once to find out.
engine::Task<bool> StartLoadingPage::OpenDataBases() {
    std::string folder = FolderToSave::FolderPath();
    try {
        auto& executers = DataBaseExecuters::Instance();
        co_await executers.OpenObjectsListDB(folder + "/" + BucketData::ObjectsListFileKey);
        co_await executers.CheckObjectsListSchema();
        co_await executers.OpenSavedDataDB(folder + "/" + FillFileNames::SavedDataDataBaseFileName);
        co_return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Analytics::ReportException(std::current_exception());
    }
    co_return false;
}

// The copy's own progress fills the part of the bar the wait left.
void StartLoadingPage::OnLoadingProgress(float value) { ShowProgress(WaitShare + (1 - WaitShare) * value); }

void StartLoadingPage::ShowProgress(float value) {
    auto* container = ElementsContainer();
    if (!container) return;
    if (auto* bar = container->LoadingBar()) bar->UpdateProgress(value);
    if (auto* percents = container->PercentsText()) percents->UpdateProgress(value);
}

void StartLoadingPage::ShowLoadingLook() {
    auto* container = ElementsContainer();
    if (!container) return;
    if (auto* percents = container->PercentsText()) percents->GetGameObject().SetActive(true);
    if (auto* restart = container->RestartButton()) restart->GetGameObject().SetActive(false);
    if (auto* loaded = container->LoadedButton()) loaded->GetGameObject().SetActive(false);
    if (auto* status = container->StatusText()) status->SetStringReference(container->LoadingTextLocalization());
    if (auto* bar = container->LoadingBar()) bar->GetGameObject().SetActive(true);
    if (auto* indicator = container->LoadingIndicator()) indicator->SetActive(true);
    if (auto* mark = container->FailureMark()) mark->SetActive(false);
    if (auto* warning = container->WarningMark()) warning->SetActive(false);
    if (auto* advice = container->AdviceText()) advice->GetGameObject().SetActive(false);
    ShowProgress(0);
}

// A failure must not look like a success: the full bar goes, and a failure mark with advice for
// the cause takes the indicator's place. A catalog without its search is a success with a
// warning: the warning mark and the advice on search, and the way on to the main menu.
void StartLoadingPage::ShowEndLook(StartLoadingFailure failure, StartLoadingFailure searchFailure) {
    auto* container = ElementsContainer();
    if (!container) return;
    const bool loaded = failure == StartLoadingFailure::None;
    const bool complete = loaded && searchFailure == StartLoadingFailure::None;
    ShowProgress(1);
    if (auto* percents = container->PercentsText()) percents->GetGameObject().SetActive(false);
    if (auto* indicator = container->LoadingIndicator()) indicator->SetActive(false);
    if (auto* bar = container->LoadingBar(); bar && !complete) bar->GetGameObject().SetActive(false);
    if (auto* mark = container->FailureMark()) mark->SetActive(!loaded);
    if (auto* warning = container->WarningMark()) warning->SetActive(loaded && !complete);
    if (auto* advice = container->AdviceText()) {
        advice->GetGameObject().SetActive(!complete);
        if (!loaded)
            advice->SetStringReference({"StartLoading", std::string(AdviceKey(failure))});
        else if (!complete)
            advice->SetStringReference({"StartLoading", std::string(SearchAdviceKey(searchFailure))});
    }
    if (auto* status = container->StatusText())
        status->SetStringReference(complete ? container->LoadedTextLocalization()
                                   : loaded ? container->LoadedWithoutSearchTextLocalization()
                                            : container->FailedTextLocalization());
    if (auto* button = loaded ? container->LoadedButton() : container->RestartButton())
        button->GetGameObject().SetActive(true);
}

void StartLoadingPage::Dispose() {
    if (_waitMotion) _waitMotion->Kill();
    _waitMotion.reset();
    PlainPage::Dispose();
}

}  // namespace app

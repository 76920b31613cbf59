#include "ui/pages/StartLoadingPage.h"

#include "base/BucketData.h"
#include "base/FillFileNames.h"
#include "base/FolderToSave.h"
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
    ShowLoadingLook();
    StartWaitMotion();
    co_await engine::Delay(LoadingLookMilliseconds);
    if (_waitMotion) _waitMotion->Kill(engine::KillMode::Complete);
    _waitMotion.reset();
    LoadStatus status = co_await _fileLoader->Load({});
    StartLoadingFailure failure = FailureOfCopy(status);
    if (failure == StartLoadingFailure::None && !co_await OpenDataBases()) failure = StartLoadingFailure::Corrupt;
    _isLoading = false;
    _lastFailure = failure;
    ShowEndLook(failure);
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
    if (auto* advice = container->AdviceText()) advice->GetGameObject().SetActive(false);
    ShowProgress(0);
}

// A failure must not look like a success: the full bar goes, and a failure mark with advice for
// the cause takes the indicator's place.
void StartLoadingPage::ShowEndLook(StartLoadingFailure failure) {
    auto* container = ElementsContainer();
    if (!container) return;
    const bool success = failure == StartLoadingFailure::None;
    ShowProgress(1);
    if (auto* percents = container->PercentsText()) percents->GetGameObject().SetActive(false);
    if (auto* indicator = container->LoadingIndicator()) indicator->SetActive(false);
    if (auto* bar = container->LoadingBar(); bar && !success) bar->GetGameObject().SetActive(false);
    if (auto* mark = container->FailureMark()) mark->SetActive(!success);
    if (auto* advice = container->AdviceText()) {
        advice->GetGameObject().SetActive(!success);
        if (!success) advice->SetStringReference({"StartLoading", std::string(AdviceKey(failure))});
    }
    if (auto* status = container->StatusText())
        status->SetStringReference(success ? container->LoadedTextLocalization() : container->FailedTextLocalization());
    if (auto* button = success ? container->LoadedButton() : container->RestartButton())
        button->GetGameObject().SetActive(true);
}

void StartLoadingPage::Dispose() {
    if (_waitMotion) _waitMotion->Kill();
    _waitMotion.reset();
    PlainPage::Dispose();
}

}  // namespace app

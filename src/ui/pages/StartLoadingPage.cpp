#include "ui/pages/StartLoadingPage.h"

#include "app/BucketData.h"
#include "app/FillFileNames.h"
#include "app/FolderToSave.h"
#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Log.h"
#include "loaders/FileLoader.h"
#include "loaders/FileLoaderWithEvents.h"
#include "store/DataBaseExecuters.h"

namespace app {

namespace {
constexpr double LoadingLookMilliseconds = 7000;
}

StartLoadingPage::StartLoadingPage(SimplePageStack& mainPageStack) : UISimplePage(mainPageStack) {
    OnRestartButtonClick.Subscribe([this] { LoadDataBase(); });
    _fileLoader = std::make_shared<FileLoaderWithEvents>(std::make_shared<FileLoader>(BucketData::ObjectsListFileKey));
    _fileLoader->SetIsOverwriteFile(true);
}

StartLoadingPage::~StartLoadingPage() { _fileLoader->OnProgressUpdate().Unsubscribe(_progressSubscription); }

StartLoadingPageElementsContainer* StartLoadingPage::ElementsContainer() {
    if (IsDisposed()) return nullptr;
    if (auto* existing = _elementsContainer.Get()) return existing;
    if (!Creator) return nullptr;
    auto& container = Creator->Create();
    _elementsContainer = &container;
    if (auto* restart = container.RestartButton()) restart->OnClick.Subscribe([this] { OnRestartButtonClick.Invoke(); });
    if (auto* loaded = container.LoadedButton()) loaded->OnClick.Subscribe([this] { OnLoadedButtonClick.Invoke(); });
    _fileLoader->OnProgressUpdate().Unsubscribe(_progressSubscription);
    _progressSubscription = _fileLoader->OnProgressUpdate().Subscribe([this](float value) { OnLoadingProgress(value); });
    return &container;
}

void StartLoadingPage::LoadDataBase() { engine::FireAndForget(LoadDataBaseAsync()); }

// The page keeps itself alive while a load runs; after each wait it checks whether it was
// disposed meanwhile, and then only finishes the load without touching widgets.
engine::Task<> StartLoadingPage::LoadDataBaseAsync() {
    auto self = shared_from_this();
    _isLoading = true;
    ShowLoadingLook();
    co_await engine::Delay(LoadingLookMilliseconds);
    LoadStatus status = co_await _fileLoader->Load({});
    bool success = status == LoadStatus::Success && co_await OpenDataBases();
    _isLoading = false;
    ShowEndLook(success);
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

void StartLoadingPage::OnLoadingProgress(float value) {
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
    OnLoadingProgress(0);
}

void StartLoadingPage::ShowEndLook(bool success) {
    auto* container = ElementsContainer();
    if (!container) return;
    OnLoadingProgress(1);
    if (auto* percents = container->PercentsText()) percents->GetGameObject().SetActive(false);
    if (auto* status = container->StatusText())
        status->SetStringReference(success ? container->LoadedTextLocalization() : container->FailedTextLocalization());
    if (auto* button = success ? container->LoadedButton() : container->RestartButton())
        button->GetGameObject().SetActive(true);
}

void StartLoadingPage::Dispose() {
    UISimplePage::Dispose();
    if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
}

}  // namespace app

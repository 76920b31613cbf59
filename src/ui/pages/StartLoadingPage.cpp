#include "ui/pages/StartLoadingPage.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/BucketData.h"
#include "base/FillFileNames.h"
#include "base/FolderToSave.h"
#include "base/TaskExtensions.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/Analytics.h"
#include "loaders/FileLoader.h"
#include "loaders/FileLoaderWithEvents.h"
#include "store/DataBaseExecuters.h"
#include "store/SqliteException.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {

namespace {

constexpr double LoadingLookMilliseconds = 7000;

// What the user can do about a failure to open the saved data: the data folder or the disk is at
// fault, not the catalog. (Unusable saved data do not fail; they are set aside.)
StartLoadingFailure FailureOfSavedData(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const SqliteException& e) {
        if (e.IsDiskFull()) return StartLoadingFailure::DiskIsFull;
        if (e.IsNoAccess()) return StartLoadingFailure::Unreadable;
    } catch (const engine::UnauthorizedAccessException&) {
        return StartLoadingFailure::Unreadable;
    } catch (const std::filesystem::filesystem_error& e) {
        const int code = e.code().value();
        if (code == ENOSPC || code == EDQUOT) return StartLoadingFailure::DiskIsFull;
        if (code == EACCES || code == EPERM || code == EROFS) return StartLoadingFailure::Unreadable;
    } catch (const engine::IOException& e) {
        if (std::string_view(e.what()).find("Disk full") != std::string_view::npos)
            return StartLoadingFailure::DiskIsFull;
    } catch (...) {
        // Anything else gets the general advice.
    }
    return StartLoadingFailure::Other;
}

// Saved data the app could not use were set aside and the run starts without favourites: the user
// hears of it once, when it happens.
engine::Task<> TellSavedDataSetAside() {
    engine::Task<std::string> lookup =
        engine::LocalizedString("StartLoading", "SavedDataSetAside").GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
}

void ReportOpenFailure(const std::exception& e) {
    engine::Log::Exception(e);
    engine::Analytics::ReportException(std::current_exception());
}

}  // namespace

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
    if (failure == StartLoadingFailure::None) failure = co_await OpenDataBases();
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

// A catalog that is not a database or lacks what the queries read, or a data folder where the
// saved data cannot be opened, fails here; the page then shows its failed look, with advice for
// the cause, instead of loading for ever. SQLite opens any file without reading it (an empty file
// is an empty database), so the catalog is checked once against the queries' statements.
engine::Task<StartLoadingFailure> StartLoadingPage::OpenDataBases() {
    const std::string folder = FolderToSave::FolderPath();
    auto& executers = DataBaseExecuters::Instance();
    try {
        co_await executers.OpenObjectsListDB(folder + "/" + BucketData::ObjectsListFileKey);
        co_await executers.CheckObjectsListSchema();
    } catch (const std::exception& e) {
        ReportOpenFailure(e);
        co_return StartLoadingFailure::Corrupt;
    }
    std::exception_ptr savedDataFailure;
    try {
        // The saved data's folder is not the copies' (below the cache folder) unless the run was
        // given one folder; a folder that cannot be made fails the open, which says why.
        const std::string savedDataFolder = FolderToSave::SavedDataFolderPath();
        std::error_code ignored;
        std::filesystem::create_directories(savedDataFolder, ignored);
        co_await executers.OpenSavedDataDB(savedDataFolder + "/" + FillFileNames::SavedDataDataBaseFileName);
    } catch (const std::exception& e) {
        ReportOpenFailure(e);
        savedDataFailure = std::current_exception();
    }
    if (savedDataFailure) co_return FailureOfSavedData(savedDataFailure);
    if (!executers.TakeSavedDataSetAside().empty()) engine::FireAndForget(TellSavedDataSetAside());
    co_return StartLoadingFailure::None;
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

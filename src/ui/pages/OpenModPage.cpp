/*
 * Runs the page of one add-on: it looks up the file's key in the catalog, downloads the file, then
 * lets the user send it to the game, save a copy or show it in a folder. Each of these steps is a
 * coroutine started through a work member; it holds the page weakly, asks for it again after each
 * wait and drops the result for the page if it is gone. _addonLoader links the steps: it is empty
 * until the key is found, and later steps take the file's path from it. OnLoadingStart and
 * OnLoadingEnd switch the page between its waiting, failed and ready looks.
 */
#include "ui/pages/OpenModPage.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <exception>
#include <string>

#include "base/EventExecutorOnAppFocus.h"
#include "base/InAppReview.h"
#include "base/TaskExtensions.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/FileManager.h"
#include "loaders/AddonFileSaver.h"
#include "loaders/AddonOpener.h"
#include "loaders/FileLoader.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "store/queries/AddonKeyGetterFromDB.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonFacts.h"
#include "ui/pages/DialogueBox.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {

void OpenModPageElementsContainer::SetWidgets(Widgets widgets) {
    _backButton = widgets.BackButton;
    _loadingBar = widgets.LoadingBar;
    _percentsText = widgets.PercentsText;
    _reloadButton = widgets.ReloadButton;
    _openAddonButton = widgets.OpenAddonButton;
    _saveToDownloadsButton = widgets.SaveToDownloadsButton;
    _showInFolderButton = widgets.ShowInFolderButton;
    // Both buttons start hidden because there is no file to keep yet; OnLoadingEnd shows them
    // after a successful download.
    for (engine::Button* keep : {_saveToDownloadsButton.Get(), _showInFolderButton.Get()})
        if (keep) keep->GetGameObject().SetActive(false);
    _openAddonButtonDisabler = widgets.OpenAddonButtonDisabler;
    _resultText = widgets.ResultText;
    _addonNameText = widgets.AddonNameText;
    _previewImage = widgets.PreviewImage;
    _sizeText = widgets.SizeText;
    if (auto* size = _sizeText.Get()) size->GetGameObject().SetActive(false);
    // The move comes last because the lines above still read the widgets.
    _texts = std::move(widgets);
}

OpenModPage::OpenModPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {
    // The events are this page's own, so the handlers cannot outlive it.
    OnReloadButtonClick.Subscribe([this] { LoadAddon(); });
    OnOpenAddonButtonClick.Subscribe([this] { OpenAddon(); });
    OnSaveToDownloadsButtonClick.Subscribe([this] { SaveToDownloads(); });
    OnShowInFolderButtonClick.Subscribe([this] { ShowInFolder(); });
}

void OpenModPage::Wire(OpenModPageElementsContainer& container) {
    BackOnClick(container.BackButton());
    RaiseOnClick(container.ReloadButton(), &OpenModPage::OnReloadButtonClick);
    RaiseOnClick(container.OpenAddonButton(), &OpenModPage::OnOpenAddonButtonClick);
    RaiseOnClick(container.SaveToDownloadsButton(), &OpenModPage::OnSaveToDownloadsButtonClick);
    RaiseOnClick(container.ShowInFolderButton(), &OpenModPage::OnShowInFolderButtonClick);
}

// Starts two independent lookups: one fills in the name and picture, the other finds the file's
// key and goes on to the download. Neither waits for the other, so a slow or failed preview does
// not hold up the file. The page must already be owned by a shared_ptr, or shared_from_this
// throws.
void OpenModPage::LoadAddon(int addonId) {
    _addonId = addonId;
    const std::weak_ptr<OpenModPage> self = std::static_pointer_cast<OpenModPage>(shared_from_this());
    _show.Run(self, &OpenModPage::ShowAddon, addonId);
    _lookUp.Run(self, &OpenModPage::LookUpAndLoad, addonId);
}

engine::Task<> OpenModPage::LookUpAndLoad(WorkOwner<std::weak_ptr<OpenModPage>> owner, int addonId) {
    std::optional<std::string> key;
    try {
        engine::Task<std::string> lookup = AddonKeyGetterFromDB().Load(addonId, owner.Token());
        key = co_await lookup;
    } catch (const engine::OperationCanceled&) {
        // A cancelled lookup is passed on, so it does not put the page into its failed look.
        throw;
    } catch (const std::exception&) {
        // A catalog row without its file (or a catalog that cannot be read) is a failed download
        // like any other: the failure look with its reload, which looks the key up again.
        if (std::shared_ptr<OpenModPage> self = owner.Get()) {
            TaskExtensions::ReportFailure(std::current_exception());
            self->OnLoadingEnd(LoadStatus::InternalError);
        }
    }
    // After a failed lookup the key is empty and no loader is made. That empty _addonLoader is
    // what later tells LoadAddon to repeat the lookup instead of the download.
    if (std::shared_ptr<OpenModPage> self = key ? owner.Get() : nullptr) {
        // The size query must be given the key before the next line moves it into the loader.
        self->_size.Run(std::weak_ptr<OpenModPage>(self), &OpenModPage::ShowSize, *key);
        self->_addonLoader = std::make_shared<FileLoader>(std::move(*key));
        self->LoadAddon();
    }
}

engine::Task<> OpenModPage::ShowAddon(WorkOwner<std::weak_ptr<OpenModPage>> owner, int addonId) {
    try {
        engine::Task<AddonPreviewData> query = PreviewAddonDataGetterFromDB().GetPreviewData(addonId, owner.Token());
        AddonPreviewData data = co_await query;
        // The page is asked for only after the query, since it may have closed during the wait;
        // its container can be missing too.
        std::shared_ptr<OpenModPage> page = owner.Get();
        OpenModPageElementsContainer* container = page ? page->ElementsContainer() : nullptr;
        if (!container) co_return;
        if (auto* name = container->AddonNameText()) name->SetLocalizationId(data.AddonNameLocalizationId);
        if (auto* preview = container->PreviewImage()) preview->Load(data.PreviewImageKey);
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        // The download does not depend on it: the page goes on without name and picture.
        engine::Log::Exception(e);
    }
}

// Asks for the file's size apart from the download. If the size is unknown, the text stays hidden
// as SetWidgets left it, and the download goes on regardless.
engine::Task<> OpenModPage::ShowSize(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string key) {
    engine::Task<std::optional<uint64_t>> sizing = FileLoader::SizeOf(std::move(key));
    const std::optional<uint64_t> bytes = co_await sizing;
    std::shared_ptr<OpenModPage> page = owner.Get();
    OpenModPageElementsContainer* container = page ? page->ElementsContainer() : nullptr;
    engine::LocalizedTextBinding* text = container ? container->SizeText() : nullptr;
    if (!text || !bytes) co_return;
    text->SetStringReference(AddonFacts::SizeText(*bytes));
    text->GetGameObject().SetActive(true);
}

// Serves both the first load and the reload button. With a loader it downloads again through the
// same one; without a loader the key was never found, so the whole lookup starts over.
void OpenModPage::LoadAddon() {
    if (IsDisposed()) return;
    if (!_addonLoader) {
        // While a lookup is running a further call does nothing, as that lookup starts the
        // download itself once it has the key.
        if (_addonId && !_lookUp.IsRunning()) {
            // The waiting look is set here because Download sets it only once the key is known;
            // until then the old failure would stay on the page.
            OnLoadingStart();
            // This overload also runs ShowAddon again, so a name or picture that failed the first
            // time gets another try.
            LoadAddon(*_addonId);
        }
        return;
    }
    _download.Run(std::weak_ptr<OpenModPage>(std::static_pointer_cast<OpenModPage>(shared_from_this())),
                  &OpenModPage::Download, _addonLoader);
}

// Takes a ready loader and skips the catalog. If no add-on id was set either, sending and saving
// still work, but RecordSend writes no history row.
void OpenModPage::LoadAddon(std::shared_ptr<IFileLoader> loader) {
    _addonLoader = std::move(loader);
    LoadAddon();
}

// The loader is kept by the download; the page only while a step of it needs the page.
engine::Task<> OpenModPage::Download(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::shared_ptr<IFileLoader> loader) {
    // The listener holds the owner and not the page, so a loader that is still reporting does not
    // keep a closed page alive.
    engine::Subscription progress = loader->OnProgressUpdate().Listen([owner](float value) {
        if (std::shared_ptr<OpenModPage> page = owner.Get()) page->OnLoadingProgressUpdate(value);
    });
    if (std::shared_ptr<OpenModPage> self = owner.Get()) self->OnLoadingStart();
    engine::Task<LoadStatus> loading = loader->Load(owner.Token());
    LoadStatus status = co_await loading;
    // Listening ends before the final look is set, so a late progress value cannot move the bar
    // after a failure.
    progress.Reset();
    if (std::shared_ptr<OpenModPage> self = owner.Get()) self->OnLoadingEnd(status);
}

void OpenModPage::OnLoadingProgressUpdate(float value) {
    if (!IsDisposed()) SetProgress(value);
}

// Progress runs from 0 at the start to 1 on success; the bar and the percentage get the same
// value, and either widget may be absent.
void OpenModPage::SetProgress(float value) {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    if (LoadingBar* bar = container->LoadingBar()) bar->UpdateProgress(value);
    if (LoadingPercentsText* percents = container->PercentsText()) percents->UpdateProgress(value);
}

// Undoes what a failed attempt left behind: the reload button goes, the bar returns from its
// failed look and the hidden percentage comes back. The open button's disabler is switched on and
// the keep buttons are hidden until a file is there.
void OpenModPage::OnLoadingStart() {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    if (engine::Button* reload = container->ReloadButton()) reload->GetGameObject().SetActive(false);
    if (engine::LocalizedTextBinding* result = container->ResultText())
        result->SetStringReference(container->WaitLocalizedText());
    if (engine::GameObject* disabler = container->OpenAddonButtonDisabler()) disabler->SetActive(true);
    SetKeepButtonsShown(false);
    if (LoadingBar* bar = container->LoadingBar()) bar->SetLook(LoadingBar::Look::Progress);
    if (LoadingPercentsText* percents = container->PercentsText()) percents->GetGameObject().SetActive(true);
    SetProgress(0);
}

// Sets the final look, closes a pending leave question, sends the file if that was asked for, and
// last shows a system message for the failures. The failed lookup of a key ends here too, with
// InternalError, without any download having run.
void OpenModPage::OnLoadingEnd(LoadStatus status) {
    if (IsDisposed()) return;
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    engine::LocalizedTextBinding* result = container->ResultText();
    if (status == LoadStatus::Success) {
        if (result) result->SetStringReference(container->SuccessLoadingLocalizedText());
        if (engine::GameObject* disabler = container->OpenAddonButtonDisabler()) disabler->SetActive(false);
        SetKeepButtonsShown(true);
        SetProgress(1);
    } else {
        if (engine::Button* reload = container->ReloadButton()) reload->GetGameObject().SetActive(true);
        if (result) result->SetStringReference(container->UnsuccessLoadingLocalizedText());
        // A failed copy leaves no file behind: nothing was downloaded, and the bar must not read
        // as done. Its failed look and the text say what happened; no percentage stays.
        if (LoadingBar* bar = container->LoadingBar()) bar->SetLook(LoadingBar::Look::Failed);
        if (LoadingPercentsText* percents = container->PercentsText()) percents->GetGameObject().SetActive(false);
    }
    // The question about leaving a running download has no subject any more.
    if (std::shared_ptr<UIBasePage> question = _leaveQuestion.lock(); question && LocalPageStack().Last() == question)
        LocalPageStack().HideLast();
    _leaveQuestion.reset();
    // The status is tested first, so a failed load keeps the request for the next successful one.
    // The exchange clears the flag as it reads it, so one request sends the file once.
    if (status == LoadStatus::Success && std::exchange(_sendWhenLoaded, false)) OpenAddon();
    const NativeMessageBoxLocalizedMessages& messages = container->MessageBoxLocalizedMessages();
    switch (status) {
        case LoadStatus::DiskIsFull:
            ShowNativeMessageBox(&messages.DiskIsFull);
            break;
        case LoadStatus::NoAccess:
            ShowNativeMessageBox(&messages.NoAccess);
            break;
        case LoadStatus::InternalError:
            ShowNativeMessageBox(&messages.InternalError);
            break;
        case LoadStatus::ConnectionError:
            ShowNativeMessageBox(&messages.ConnectionError);
            break;
        case LoadStatus::UnknownError:
            ShowNativeMessageBox(&messages.UnknownError);
            break;
        // These show no system message: success is already told by the page's text, and a
        // cancelled load is no error to report.
        case LoadStatus::InProgress:
        case LoadStatus::Success:
        case LoadStatus::Cancel:
            break;
    }
}

namespace {

// The message is taken by value because nobody awaits this task: the caller's reference points
// into the page's container, which may be gone before the lookup ends.
engine::Task<> ShowOpenModMessage(engine::LocalizedString message) {
    engine::Task<std::string> lookup = message.GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
}

}  // namespace

void OpenModPage::ShowNativeMessageBox(const engine::LocalizedString* message) {
    if (message) engine::FireAndForget(ShowOpenModMessage(*message));
}

namespace {

// Gives the selected locale's code for the opener, or an empty string when no locale is selected.
std::string HandOffLanguage() {
    std::optional<engine::Locale> locale = engine::LocalizationSettings::SelectedLocale();
    return locale ? locale->Code() : std::string();
}

}  // namespace

void OpenModPage::OpenAddon() {
    OpenModPageElementsContainer* container = ElementsContainer();
    // A second press while the opener still runs would hand the same file on twice.
    if (!_addonLoader || !container || _handOff.IsRunning()) return;
    // The text is set before the work starts, so the outcome written by OnHandOffEnd replaces it
    // and not the other way round.
    if (engine::LocalizedTextBinding* result = container->ResultText())
        result->SetStringReference(container->HandOffTexts().SendingToDesktop);
    _handOff.Run(std::weak_ptr<OpenModPage>(std::static_pointer_cast<OpenModPage>(shared_from_this())),
                 &OpenModPage::HandOff, _addonLoader->PathToFile());
}

engine::Task<> OpenModPage::HandOff(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string path) {
    engine::Task<AddonHandOff> handOff = AddonOpener::OpenAddonAsync(std::move(path), HandOffLanguage(), owner.Token());
    const AddonHandOff outcome = co_await handOff;
    if (std::shared_ptr<OpenModPage> self = owner.Get()) self->OnHandOffEnd(outcome);
}

// Records the attempt in the history first, then tells the user. The history knows fewer outcomes
// than the opener: Success becomes Delivered, NotInstalled becomes NoApplication, and Deleted,
// NotSuported and Unknown are all stored as Failed.
void OpenModPage::OnHandOffEnd(const AddonHandOff& outcome) {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (IsDisposed() || !container) return;
    const NativeMessageBoxLocalizedMessages& messages = container->MessageBoxLocalizedMessages();
    const OpenModPageHandOffTexts& texts = container->HandOffTexts();
    engine::LocalizedTextBinding* result = container->ResultText();
    if (_addonLoader)
        RecordSend(_addonLoader->PathToFile(), SentDestinationKind::Application, outcome.Application,
                   outcome.Result == OpenAddonResult::Success        ? SentOutcome::Delivered
                   : outcome.Result == OpenAddonResult::NotInstalled ? SentOutcome::NoApplication
                                                                     : SentOutcome::Failed);
    switch (outcome.Result) {
        case OpenAddonResult::Success: {
            if (result)
                result->SetStringReference(outcome.Application.empty()
                                               ? texts.SentToDesktop
                                               : texts.SentTo.WithArguments(outcome.Application));
            // Back in the app after the game imported the add-on: ask for a review, once.
            // The wait outlives the page; the handler holds its own subscription and ends it.
            auto once = std::make_shared<engine::Subscription>();
            *once = EventExecutorOnAppFocus::OnAppFocusEvent.Listen([once](bool hasFocus) {
                // The event is raised for losing focus too, with false; only the return to the app
                // counts.
                if (!hasFocus) return;
                once->Reset();
                engine::Log::Info("RateInApp");
                InAppReview::RateInApp();
            });
            break;
        }
        case OpenAddonResult::Deleted:
            ShowHandOffFailure(messages.FileMissing);
            break;
        case OpenAddonResult::NotInstalled:
            // The page says what is true of this computer; the system message keeps its text.
            // What is left to do with the file: keep it, or find it in the file manager (the
            // buttons show since the download). The open button stays, for a game installed meanwhile.
            if (result) result->SetStringReference(texts.NoApplication);
            ShowNativeMessageBox(&messages.MineNotInstalled);
            break;
        case OpenAddonResult::NotSuported:
            ShowHandOffFailure(messages.HandOffNotSupported);
            break;
        case OpenAddonResult::Unknown:
            ShowHandOffFailure(messages.HandOffFailed);
            break;
    }
}

// Puts the same message in two places: the page's result text, where it stays, and a system
// message, which passes.
void OpenModPage::ShowHandOffFailure(const engine::LocalizedString& message) {
    if (OpenModPageElementsContainer* container = ElementsContainer())
        if (engine::LocalizedTextBinding* result = container->ResultText()) result->SetStringReference(message);
    ShowNativeMessageBox(&message);
}

void OpenModPage::SetKeepButtonsShown(bool shown) {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    for (engine::Button* keep : {container->SaveToDownloadsButton(), container->ShowInFolderButton()})
        if (keep) keep->GetGameObject().SetActive(shown);
}

void OpenModPage::RecordSend(const std::string& path, SentDestinationKind kind, std::string destination,
                             SentOutcome outcome) {
    // History rows belong to a catalog id, so a page opened with only a loader has nothing to
    // record under.
    if (!_addonId) return;
    // The history outlives the page: the row is written even when the page closes meanwhile.
    engine::FireAndForget(AddonSendHistory::Record(*_addonId, path, kind, std::move(destination), outcome));
}

void OpenModPage::SaveToDownloads() {
    // There is nothing to copy until the loader reports a finished file, and a second press during
    // a running save is ignored.
    if (!_addonLoader || !_addonLoader->IsLoaded() || _save.IsRunning()) return;
    _save.Run(std::weak_ptr<OpenModPage>(std::static_pointer_cast<OpenModPage>(shared_from_this())), &OpenModPage::Save,
              _addonLoader->PathToFile());
}

// Copies the file and reports on the page where it went. On success the copy's path is remembered
// and recorded in the history; each failure is logged and then shown with a text chosen by its
// status. If the page closed meanwhile, none of this happens, though the copy may already be on
// the disk.
engine::Task<> OpenModPage::Save(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string path) {
    engine::Task<SavedCopy> saving = AddonFileSaver::SaveToDownloadsAsync(path, owner.Token());
    const SavedCopy copy = co_await saving;
    std::shared_ptr<OpenModPage> self = owner.Get();
    OpenModPageElementsContainer* container = self ? self->ElementsContainer() : nullptr;
    if (!container) co_return;
    const OpenModPageSaveTexts& texts = container->SaveTexts();
    engine::LocalizedTextBinding* result = container->ResultText();
    if (copy.Status == SaveStatus::Saved) {
        // ShowInFolder reads this path and prefers the copy to the app's own file.
        self->_savedCopy = copy.Path.string();
        if (result) result->SetStringReference(texts.SavedTo.WithArguments(AddonFileSaver::ShownPath(copy.Path)));
        self->RecordSend(self->_savedCopy, SentDestinationKind::Folder, self->_savedCopy, SentOutcome::Delivered);
        co_return;
    }
    engine::Log::Warning("Saving the add-on's file failed: " + copy.Message);
    const NativeMessageBoxLocalizedMessages& messages = container->MessageBoxLocalizedMessages();
    switch (copy.Status) {
        case SaveStatus::NoFolder:
            self->ShowHandOffFailure(texts.NoDownloadsFolder);
            break;
        case SaveStatus::SourceMissing:
            self->ShowHandOffFailure(messages.FileMissing);
            break;
        case SaveStatus::DiskIsFull:
            self->ShowHandOffFailure(messages.DiskIsFull);
            break;
        case SaveStatus::NoAccess:
            self->ShowHandOffFailure(messages.NoAccess);
            break;
        // Saved has already returned above, so only Failed arrives here in practice.
        case SaveStatus::Saved:
        case SaveStatus::Failed:
            self->ShowHandOffFailure(texts.SaveFailed);
            break;
    }
}

// Chooses the path at the moment of the press: the saved copy if there is one and it still exists,
// otherwise the downloaded file. A copy the user has since moved or deleted therefore falls back
// to the download.
void OpenModPage::ShowInFolder() {
    if (!_addonLoader || _reveal.IsRunning()) return;
    std::error_code error;
    // The error_code overload makes a path that cannot be checked count as missing instead of
    // throwing.
    const std::string path =
        !_savedCopy.empty() && std::filesystem::exists(_savedCopy, error) ? _savedCopy : _addonLoader->PathToFile();
    _reveal.Run(std::weak_ptr<OpenModPage>(std::static_pointer_cast<OpenModPage>(shared_from_this())),
                &OpenModPage::Show, path);
}

engine::Task<> OpenModPage::Show(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string path) {
    // The file manager is called on a worker so that a slow answer does not stall the page; the
    // lambda has its own copy of the path.
    engine::Task<engine::ShowItemResult> showing =
        engine::RunOnWorker([path] { return engine::FileManager::ShowItem(path); }, owner.Token());
    const engine::ShowItemResult shown = co_await showing;
    // Success needs no message, as the folder itself is the answer; a failure is logged even when
    // the page is gone.
    if (shown.IsShown()) co_return;
    engine::Log::Warning("Showing the add-on's file failed: " + shown.Message);
    std::shared_ptr<OpenModPage> self = owner.Get();
    OpenModPageElementsContainer* container = self ? self->ElementsContainer() : nullptr;
    if (container) self->ShowNativeMessageBox(&container->SaveTexts().ShowFailed);
}

// Leaves at once unless a download is running, in which case it asks first. The time before the
// key is found counts as not loading, because there is no loader yet. Yes hides the page; if the
// download ends while the question is open, OnLoadingEnd closes the question.
void OpenModPage::OnEscapePressed() {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container || !container->IsHideByEscape()) return;
    if (!_addonLoader || !_addonLoader->IsLoading()) {
        HideThisPage();
        return;
    }
    auto box = std::make_shared<DialogueBox>(*this);
    std::weak_ptr<UIBasePage> weak = weak_from_this();
    // The page's own stack shows the box, so a strong pointer in its handler would have the page
    // keep itself alive.
    box->OnYesButtonClick.Subscribe([weak] {
        if (auto self = std::static_pointer_cast<OpenModPage>(weak.lock())) self->HideThisPage();
    });
    if (engine::LocalizedTextBinding* text = box->Text())
        text->SetStringReference(container->AddonInstallationIncompleteText());
    if (engine::LocalizedTextBinding* title = box->Title()) title->SetStringReference({"OpenModPage", "Title"});
    // Kept so that OnLoadingEnd can find this box; it is locked there before use, as the user may
    // have closed it already.
    _leaveQuestion = box;
    LocalPageStack().ShowLast(box);
}

// Hides the last page of the main stack, so it relies on this page being the one on top.
void OpenModPage::HideThisPage() { MainPageStack().HideLast(); }

// Cancels running work so that its coroutines stop early. Toasts and history rows are started with
// FireAndForget and are not held by these members, so they run on after the page is gone.
void OpenModPage::Dispose() {
    PlainPage::Dispose();
    _show.Cancel();
    _lookUp.Cancel();
    _download.Cancel();
    _handOff.Cancel();
    _save.Cancel();
    _reveal.Cancel();
}

}  // namespace app

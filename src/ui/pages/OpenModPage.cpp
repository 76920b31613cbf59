#include "ui/pages/OpenModPage.h"

#include <exception>
#include <string>

#include "app/EventExecutorOnAppFocus.h"
#include "app/InAppReview.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Log.h"
#include "loaders/AddonOpener.h"
#include "loaders/FileLoader.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "store/queries/AddonKeyGetterFromDB.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/DialogueBox.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

namespace app {

void OpenModPageElementsContainer::SetWidgets(Widgets widgets) {
    _backButton = widgets.BackButton;
    _loadingBar = widgets.LoadingBar;
    _percentsText = widgets.PercentsText;
    _reloadButton = widgets.ReloadButton;
    _openAddonButton = widgets.OpenAddonButton;
    _openAddonButtonDisabler = widgets.OpenAddonButtonDisabler;
    _resultText = widgets.ResultText;
    _addonNameText = widgets.AddonNameText;
    _previewImage = widgets.PreviewImage;
    _texts = std::move(widgets);
}

OpenModPage::OpenModPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {
    // The events are this page's own, so the handlers cannot outlive it.
    OnReloadButtonClick.Subscribe([this] { LoadAddon(); });
    OnOpenAddonButtonClick.Subscribe([this] { OpenAddon(); });
}

void OpenModPage::Wire(OpenModPageElementsContainer& container) {
    BackOnClick(container.BackButton());
    RaiseOnClick(container.ReloadButton(), &OpenModPage::OnReloadButtonClick);
    RaiseOnClick(container.OpenAddonButton(), &OpenModPage::OnOpenAddonButtonClick);
}

void OpenModPage::LoadAddon(int addonId) {
    _addonId = addonId;
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _dataGetterCancellationToken = source;
    engine::FireAndForget(ShowAddon(std::static_pointer_cast<OpenModPage>(shared_from_this()), addonId, source->Token()));
    engine::FireAndForget(
        LookUpAndLoad(std::static_pointer_cast<OpenModPage>(shared_from_this()), addonId, std::move(source)));
}

engine::Task<> OpenModPage::LookUpAndLoad(std::shared_ptr<OpenModPage> self, int addonId,
                                          std::shared_ptr<engine::CancellationTokenSource> source) {
    std::exception_ptr failure;
    try {
        engine::Task<std::string> lookup = AddonKeyGetterFromDB().Load(addonId, source->Token());
        std::string key = co_await lookup;
        if (!source->IsCancellationRequested()) {
            self->_addonLoader = std::make_shared<FileLoader>(std::move(key));
            self->LoadAddon();
        }
    } catch (const engine::OperationCanceled&) {
        // Closed meanwhile.
    } catch (const std::exception& e) {
        // A catalog row without its file (or a catalog that cannot be read) is a failed download
        // like any other: the failure look with its reload, which looks the key up again.
        if (!source->IsCancellationRequested() && !self->IsDisposed()) {
            engine::Log::Exception(e);
            engine::Analytics::ReportException(std::current_exception());
            self->OnLoadingEnd(LoadStatus::InternalError);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self->_dataGetterCancellationToken == source) self->_dataGetterCancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

engine::Task<> OpenModPage::ShowAddon(std::weak_ptr<OpenModPage> self, int addonId, engine::CancellationToken token) {
    try {
        engine::Task<AddonPreviewData> query = PreviewAddonDataGetterFromDB().GetPreviewData(addonId, token);
        AddonPreviewData data = co_await query;
        std::shared_ptr<OpenModPage> page = self.lock();
        OpenModPageElementsContainer* container = page && !page->IsDisposed() ? page->ElementsContainer() : nullptr;
        if (!container || token.IsCancellationRequested()) co_return;
        if (auto* name = container->AddonNameText()) name->SetLocalizationId(data.AddonNameLocalizationId);
        if (auto* preview = container->PreviewImage()) preview->Load(data.PreviewImageKey);
    } catch (const engine::OperationCanceled&) {
        // Closed meanwhile.
    } catch (const std::exception& e) {
        // The download does not depend on it: the page goes on without name and picture.
        engine::Log::Exception(e);
    }
}

void OpenModPage::LoadAddon() {
    if (IsDisposed()) return;
    if (!_addonLoader) {
        if (_addonId && !_dataGetterCancellationToken) {
            OnLoadingStart();
            LoadAddon(*_addonId);
        }
        return;
    }
    engine::FireAndForget(Download(std::static_pointer_cast<OpenModPage>(shared_from_this())));
}

engine::Task<> OpenModPage::Download(std::shared_ptr<OpenModPage> self) {
    std::shared_ptr<IFileLoader> loader = self->_addonLoader;
    self->_progressSubscription = loader->OnProgressUpdate().Subscribe([weak = std::weak_ptr<OpenModPage>(self)](float value) {
        if (auto page = weak.lock()) page->OnLoadingProgressUpdate(value);
    });
    self->OnLoadingStart();
    auto source = std::make_shared<engine::CancellationTokenSource>();
    self->_loadCancellationToken = source;
    engine::Task<LoadStatus> loading = loader->Load(source->Token());
    LoadStatus status = co_await loading;
    if (self->_loadCancellationToken == source) self->_loadCancellationToken = nullptr;
    if (source->IsCancellationRequested()) status = LoadStatus::Cancel;
    self->OnLoadingEnd(status);
    loader->OnProgressUpdate().Unsubscribe(self->_progressSubscription);
}

void OpenModPage::OnLoadingProgressUpdate(float value) {
    if (!IsDisposed()) SetProgress(value);
}

void OpenModPage::SetProgress(float value) {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    if (LoadingBar* bar = container->LoadingBar()) bar->UpdateProgress(value);
    if (LoadingPercentsText* percents = container->PercentsText()) percents->UpdateProgress(value);
}

void OpenModPage::OnLoadingStart() {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    if (engine::Button* reload = container->ReloadButton()) reload->GetGameObject().SetActive(false);
    if (engine::LocalizedTextBinding* result = container->ResultText())
        result->SetStringReference(container->WaitLocalizedText());
    if (engine::GameObject* disabler = container->OpenAddonButtonDisabler()) disabler->SetActive(true);
    SetProgress(0);
}

void OpenModPage::OnLoadingEnd(LoadStatus status) {
    if (IsDisposed()) return;
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    engine::LocalizedTextBinding* result = container->ResultText();
    if (status == LoadStatus::Success) {
        if (result) result->SetStringReference(container->SuccessLoadingLocalizedText());
        if (engine::GameObject* disabler = container->OpenAddonButtonDisabler()) disabler->SetActive(false);
    } else {
        if (engine::Button* reload = container->ReloadButton()) reload->GetGameObject().SetActive(true);
        if (result) result->SetStringReference(container->UnsuccessLoadingLocalizedText());
    }
    SetProgress(1);
    // The question about leaving a running download has no subject any more.
    if (std::shared_ptr<UIBasePage> question = _leaveQuestion.lock(); question && LocalPageStack().Last() == question)
        LocalPageStack().HideLast();
    _leaveQuestion.reset();
    const NativeMessageBoxLocalizedMessages& messages = container->MessageBoxLocalizedMessages();
    switch (status) {
        case LoadStatus::DiskIsFull: ShowNativeMessageBox(&messages.DiskIsFull); break;
        case LoadStatus::NoAccess: ShowNativeMessageBox(&messages.NoAccess); break;
        case LoadStatus::InternalError: ShowNativeMessageBox(&messages.InternalError); break;
        case LoadStatus::ConnectionError: ShowNativeMessageBox(&messages.ConnectionError); break;
        case LoadStatus::UnknownError: ShowNativeMessageBox(&messages.UnknownError); break;
        case LoadStatus::InProgress:
        case LoadStatus::Success:
        case LoadStatus::Cancel: break;
    }
}

namespace {

engine::Task<> ShowLocalized(engine::LocalizedString message) {
    engine::Task<std::string> lookup = message.GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
}

}  // namespace

void OpenModPage::ShowNativeMessageBox(const engine::LocalizedString* message) {
    if (message) engine::FireAndForget(ShowLocalized(*message));
}

void OpenModPage::OpenAddon() {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!_addonLoader || !container) return;
    const NativeMessageBoxLocalizedMessages& messages = container->MessageBoxLocalizedMessages();
    switch (AddonOpener::OpenAddon(_addonLoader->PathToFile())) {
        case OpenAddonResult::Success: {
            // Back in the app after the game imported the add-on: ask for a review, once.
            auto handle = std::make_shared<engine::EventHandle>();
            *handle = EventExecutorOnAppFocus::OnAppFocusEvent.Subscribe([handle](bool hasFocus) {
                if (!hasFocus) return;
                EventExecutorOnAppFocus::OnAppFocusEvent.Unsubscribe(*handle);
                engine::Log::Info("RateInApp");
                InAppReview::RateInApp();
            });
            break;
        }
        case OpenAddonResult::Deleted: ShowHandOffFailure(messages.FileMissing); break;
        case OpenAddonResult::NotInstalled: ShowHandOffFailure(messages.MineNotInstalled); break;
        case OpenAddonResult::NotSuported: ShowHandOffFailure(messages.HandOffNotSupported); break;
        case OpenAddonResult::Unknown: ShowHandOffFailure(messages.HandOffFailed); break;
    }
}

void OpenModPage::ShowHandOffFailure(const engine::LocalizedString& message) {
    if (OpenModPageElementsContainer* container = ElementsContainer())
        if (engine::LocalizedTextBinding* result = container->ResultText()) result->SetStringReference(message);
    ShowNativeMessageBox(&message);
}

void OpenModPage::OnEscapePressed() {
    OpenModPageElementsContainer* container = ElementsContainer();
    if (!container || !container->IsHideByEscape()) return;
    if (!_addonLoader || !_addonLoader->IsLoading()) {
        HideThisPage();
        return;
    }
    auto box = std::make_shared<DialogueBox>(*this);
    std::weak_ptr<UIBasePage> weak = weak_from_this();
    box->OnYesButtonClick.Subscribe([weak] {
        if (auto self = std::static_pointer_cast<OpenModPage>(weak.lock())) self->HideThisPage();
    });
    if (engine::LocalizedTextBinding* text = box->Text())
        text->SetStringReference(container->AddonInstallationIncompleteText());
    _leaveQuestion = box;
    LocalPageStack().ShowLast(box);
}

void OpenModPage::HideThisPage() { MainPageStack().HideLast(); }

void OpenModPage::Dispose() {
    PlainPage::Dispose();
    if (_dataGetterCancellationToken) _dataGetterCancellationToken->Cancel();
    if (_loadCancellationToken) _loadCancellationToken->Cancel();
}

}  // namespace app

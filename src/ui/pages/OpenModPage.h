#pragma once
// OpenModPage: downloads one add-on's file (a copy from the packaged assets into the data folder)
// and hands it to the target game. The download starts by itself: a progress bar and percentage,
// a result text, a reload button after a failure, and an open button usable after success. The
// hand-off asks the desktop first which application takes the file and reports what the opener
// did: the result text names the application it went to, or says that no application on this
// computer takes such files; while the opener runs it says the file is being handed on.
// Failures are also announced in a system message; a failed download leaves no file behind, and
// its bar shows so: empty, in its failed look, with no percentage. After a successful hand-off the
// app asks for an in-app review when the user comes back to it.
//
// Once the file is here it can also be saved to the user's downloads folder (a new name beside
// any file of the same name; the result text then says where it went) and shown in the file
// manager (the saved copy when there is one, else the downloaded file). When no application
// takes the file, the page says so beside those two; the open button stays, for a game installed
// meanwhile. Every hand-off and
// every save of an add-on opened by id is written into the history of what was sent.
//
// States: created -> looking up the key -> downloading -> succeeded (open button usable, any
// number of times) or failed (reload shown; reload downloads again with the same loader) ->
// disposed (running work cancelled; late completions change nothing).
//
// Leaving while the download runs asks first (a dialogue box), and the question goes by itself
// when the download ends meanwhile; leaving otherwise -- also while the file key is still being
// looked up, before any download -- closes at once. The page names the add-on and shows its
// preview. A failed hand-off shows its own text on the page and in a system message, also for
// the outcomes the table leaves open (NotSuported, Unknown).
//
// Owned by std::shared_ptr, as every page.

#include <memory>
#include <optional>

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "loaders/AddonOpener.h"
#include "loaders/IFileLoader.h"
#include "loaders/LoadStatus.h"
#include "loaders/OpenAddonResult.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/AddonSendHistory.h"
#include "ui/pages/PlainPage.h"
#include "ui/widgets/LoadingBar.h"
#include "ui/widgets/LoadingPercentsText.h"

namespace app {

class ImageLoader;
class LocalizedFromDBText;

// The texts of the system messages of the page.
struct NativeMessageBoxLocalizedMessages {
    engine::LocalizedString MineNotInstalled;
    engine::LocalizedString NoAccess;
    engine::LocalizedString DiskIsFull;
    engine::LocalizedString ConnectionError;
    engine::LocalizedString FileMissing;
    engine::LocalizedString InternalError;
    engine::LocalizedString UnknownError;
    // Hand-off outcomes beyond the table above: the platform cannot hand files on
    // (NotSuported), and the game's side failed for a reason it did not say (Unknown).
    engine::LocalizedString HandOffNotSupported;
    engine::LocalizedString HandOffFailed;
};

// The page's texts about a hand-off beyond the table's: while the opener runs, where the file
// went ("{0}": the application's name), and that nothing on this computer takes it.
struct OpenModPageHandOffTexts {
    engine::LocalizedString SendingToDesktop;
    engine::LocalizedString SentTo;         // "{0}": the application
    engine::LocalizedString SentToDesktop;  // the desktop did not name the application
    engine::LocalizedString NoApplication;
};

// The page's texts about keeping the file: where a saved copy went ("{0}": its path), and why a
// save or a "show in folder" did not work.
struct OpenModPageSaveTexts {
    engine::LocalizedString SavedTo;  // "{0}": the copy's path
    engine::LocalizedString SaveFailed;
    engine::LocalizedString NoDownloadsFolder;
    engine::LocalizedString ShowFailed;
};

class OpenModPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        app::LoadingBar* LoadingBar = nullptr;             // may be absent
        app::LoadingPercentsText* PercentsText = nullptr;  // may be absent
        engine::Button* ReloadButton = nullptr;
        engine::Button* OpenAddonButton = nullptr;
        engine::Button* SaveToDownloadsButton = nullptr;        // shown once the file is here
        engine::Button* ShowInFolderButton = nullptr;           // shown once the file is here
        engine::GameObject* OpenAddonButtonDisabler = nullptr;  // over the open button until a success
        engine::LocalizedTextBinding* ResultText = nullptr;
        LocalizedFromDBText* AddonNameText = nullptr;  // may be absent
        ImageLoader* PreviewImage = nullptr;           // may be absent
        engine::LocalizedTextBinding* SizeText = nullptr;  // the file's size; may be absent
        engine::LocalizedString WaitLocalizedText;
        engine::LocalizedString SuccessLoadingLocalizedText;
        engine::LocalizedString UnsuccessLoadingLocalizedText;
        engine::LocalizedString AddonInstallationIncompleteText;
        NativeMessageBoxLocalizedMessages MessageBoxLocalizedMessages;
        OpenModPageHandOffTexts HandOffTexts;
        OpenModPageSaveTexts SaveTexts;
    };
    // Template building only.
    void SetWidgets(Widgets widgets);

    engine::Button* BackButton() const { return _backButton.Get(); }
    app::LoadingBar* LoadingBar() const { return _loadingBar.Get(); }
    app::LoadingPercentsText* PercentsText() const { return _percentsText.Get(); }
    engine::Button* ReloadButton() const { return _reloadButton.Get(); }
    engine::Button* OpenAddonButton() const { return _openAddonButton.Get(); }
    engine::Button* SaveToDownloadsButton() const { return _saveToDownloadsButton.Get(); }
    engine::Button* ShowInFolderButton() const { return _showInFolderButton.Get(); }
    engine::GameObject* OpenAddonButtonDisabler() const { return _openAddonButtonDisabler.Get(); }
    engine::LocalizedTextBinding* ResultText() const { return _resultText.Get(); }
    // The add-on being downloaded: its name and its preview picture.
    LocalizedFromDBText* AddonNameText() const { return _addonNameText.Get(); }
    ImageLoader* PreviewImage() const { return _previewImage.Get(); }
    engine::LocalizedTextBinding* SizeText() const { return _sizeText.Get(); }
    const engine::LocalizedString& WaitLocalizedText() const { return _texts.WaitLocalizedText; }
    const engine::LocalizedString& SuccessLoadingLocalizedText() const { return _texts.SuccessLoadingLocalizedText; }
    const engine::LocalizedString& UnsuccessLoadingLocalizedText() const {
        return _texts.UnsuccessLoadingLocalizedText;
    }
    const engine::LocalizedString& AddonInstallationIncompleteText() const {
        return _texts.AddonInstallationIncompleteText;
    }
    const NativeMessageBoxLocalizedMessages& MessageBoxLocalizedMessages() const {
        return _texts.MessageBoxLocalizedMessages;
    }
    const OpenModPageHandOffTexts& HandOffTexts() const { return _texts.HandOffTexts; }
    const OpenModPageSaveTexts& SaveTexts() const { return _texts.SaveTexts; }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<app::LoadingBar> _loadingBar;
    engine::Ref<app::LoadingPercentsText> _percentsText;
    engine::Ref<engine::Button> _reloadButton;
    engine::Ref<engine::Button> _openAddonButton;
    engine::Ref<engine::Button> _saveToDownloadsButton;
    engine::Ref<engine::Button> _showInFolderButton;
    engine::Ref<engine::GameObject> _openAddonButtonDisabler;
    engine::Ref<engine::LocalizedTextBinding> _resultText;
    engine::Ref<LocalizedFromDBText> _addonNameText;
    engine::Ref<ImageLoader> _previewImage;
    engine::Ref<engine::LocalizedTextBinding> _sizeText;
    Widgets _texts;  // the strings; its pointers are not used
};

class OpenModPage : public PlainPage<OpenModPageElementsContainer, OpenModPage> {
public:
    explicit OpenModPage(SimplePageStack& mainPageStack);

    // Looks the add-on's file key up and starts the download (fire-and-forget).
    void LoadAddon(int addonId);
    // Downloads again with the loader of the key found (the reload button).
    void LoadAddon();
    // Downloads with `loader`, a loader of the add-on's file made elsewhere: no key is looked up,
    // and a reload uses it again.
    void LoadAddon(std::shared_ptr<IFileLoader> loader);

    bool IsDownloading() const { return _download.IsRunning(); }
    // Whether a hand-off's opener is still running (the open button does nothing meanwhile).
    bool IsHandingOff() const { return _handOff.IsRunning(); }
    // Hands the file on by itself once the download has succeeded ("send again").
    void SendWhenLoaded() { _sendWhenLoaded = true; }
    // The copy the latest save made; empty before one.
    const std::string& SavedCopyPath() const { return _savedCopy; }
    const std::shared_ptr<IFileLoader>& AddonLoader() const { return _addonLoader; }

    engine::Event<> OnReloadButtonClick;
    engine::Event<> OnOpenAddonButtonClick;
    engine::Event<> OnSaveToDownloadsButtonClick;
    engine::Event<> OnShowInFolderButtonClick;

    void OnEscapePressed() override;
    void Dispose() override;

protected:
    void Wire(OpenModPageElementsContainer& container) override;

private:
    static engine::Task<> LookUpAndLoad(WorkOwner<std::weak_ptr<OpenModPage>> owner, int addonId);
    static engine::Task<> Download(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::shared_ptr<IFileLoader> loader);
    // Shows the add-on's name and preview; a failure leaves them empty and is only logged.
    static engine::Task<> ShowAddon(WorkOwner<std::weak_ptr<OpenModPage>> owner, int addonId);
    // Shows the size of the file of `key`, as soon as it is known (before any download).
    static engine::Task<> ShowSize(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string key);
    // Shows `message` on the page and in a system message.
    void ShowHandOffFailure(const engine::LocalizedString& message);
    void OnLoadingProgressUpdate(float value);
    void OnLoadingStart();
    void OnLoadingEnd(LoadStatus status);
    void SetProgress(float value);
    void ShowNativeMessageBox(const engine::LocalizedString* message);
    void OpenAddon();
    static engine::Task<> HandOff(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string path);
    void OnHandOffEnd(const AddonHandOff& outcome);
    void SaveToDownloads();
    static engine::Task<> Save(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string path);
    void ShowInFolder();
    static engine::Task<> Show(WorkOwner<std::weak_ptr<OpenModPage>> owner, std::string path);
    // Shows or hides the buttons that keep the file.
    void SetKeepButtonsShown(bool shown);
    // Adds a row to the history for the file at `path`, when the add-on is known by id.
    void RecordSend(const std::string& path, SentDestinationKind kind, std::string destination, SentOutcome outcome);
    void HideThisPage();

    PageWork _show;      // the add-on's name and picture
    PageWork _lookUp;    // the file key's
    PageWork _download;  // the file's
    PageWork _handOff;   // the hand-off's, while its opener runs
    PageWork _size;      // the file's size
    PageWork _save;      // the copy into the downloads folder
    PageWork _reveal;    // the file manager's request
    std::shared_ptr<IFileLoader> _addonLoader;
    // The "leave anyway?" question while it is up; it goes once the download has ended.
    std::weak_ptr<UIBasePage> _leaveQuestion;
    std::string _savedCopy;
    bool _sendWhenLoaded = false;
    std::optional<int> _addonId;  // the add-on whose key is looked up; a reload looks again while no loader exists
};

}  // namespace app

/*
 * Turns the stored send history into cards and carries out the cards' actions. Fill starts
 * FillAsync, which reads one record per add-on and hands them to ShowCards; that replaces the old
 * cards and wires the new buttons to SendAgain, ShowInFolder and RemoveFile. The page's coroutines
 * hold no strong pointer to it while they wait: those that touch it ask their owner for it again
 * after the await. A removal comes back through AddonSendHistory::OnChanged, whose handler from
 * Wire calls Fill.
 */
#include "ui/pages/MyAddonsPage.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/TaskExtensions.h"
#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FileManager.h"
#include "loaders/AddonFileSaver.h"
#include "loaders/FileLoader.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "store/queries/AddonKeyGetterFromDB.h"
#include "store/queries/PreviewAddonDataGetterFromDB.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonSendHistory.h"
#include "ui/pages/NativeMessageBoxWrapper.h"
#include "ui/pages/OpenModPage.h"

namespace app {
namespace fs = std::filesystem;
namespace {

// "2027-01-03 14:05", in the computer's time zone: the same in every language.
std::string LocalDateText(int64_t secondsSince1970) {
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Only the Delivered outcome looks at the destination. A folder record holds the file's path, so
// its parent is shown: /home/u/Mods/a.zip gives /home/u/Mods. An empty application name picks the
// text whose "{0}" is the date. Failed, and any value outside the enum, ends at the last line.
engine::LocalizedString StatusOf(const SentAddonRecord& record, const MyAddonsStatusTexts& texts) {
    const std::string when = LocalDateText(record.SentAt);
    switch (record.Outcome) {
        case SentOutcome::Delivered:
            if (record.Kind == SentDestinationKind::Folder)
                return texts.SavedTo.WithArguments(
                    AddonFileSaver::ShownPath(fs::path(record.Destination).parent_path()), when);
            return record.Destination.empty() ? texts.SentToDesktop.WithArguments(when)
                                              : texts.SentTo.WithArguments(record.Destination, when);
        case SentOutcome::NoApplication:
            return texts.NoApplication.WithArguments(when);
        case SentOutcome::Failed:
            break;
    }
    return texts.Failed.WithArguments(when);
}

// Where the download of `key` lies in the data folder; empty for a key that would leave it.
fs::path DownloadedFileOf(const std::string& key) { return FileLoader(key).PathToFile(); }

// Takes the message by value, so the coroutine's frame owns it and the container it came from may
// go during the lookup.
engine::Task<> ShowMessageLocalized(engine::LocalizedString message) {
    engine::Task<std::string> lookup = message.GetLocalizedStringAsync();
    NativeMessageBoxWrapper::Show(co_await lookup);
}

}  // namespace

MyAddonsPage::MyAddonsPage(SimplePageStack& mainPageStack) : PlainPage(mainPageStack) {}

// Needs a std::shared_ptr that already owns the page, so it cannot be called from the constructor.
std::weak_ptr<MyAddonsPage> MyAddonsPage::Weak() { return std::static_pointer_cast<MyAddonsPage>(shared_from_this()); }

void MyAddonsPage::Wire(MyAddonsPageElementsContainer& container) {
    BackOnClick(container.BackButton());
    if (engine::GameObject* empty = container.EmptyState()) empty->SetActive(false);
    // The handler holds a weak pointer because a strong one would let the page's own subscription
    // keep it alive.
    std::weak_ptr<MyAddonsPage> weak = Weak();
    // A send or a save from the open-mod page over this one shows when the user comes back.
    _historyChanged = AddonSendHistory::OnChanged.Listen([weak](int) {
        if (std::shared_ptr<MyAddonsPage> self = weak.lock(); self && !self->IsDisposed()) self->Fill();
    });
}

void MyAddonsPage::Fill() {
    if (IsDisposed()) return;
    _fill.Run(Weak(), &MyAddonsPage::FillAsync);
}

engine::Task<> MyAddonsPage::FillAsync(Owner owner) {
    try {
        engine::Task<std::vector<SentAddonRecord>> reading = SentAddonsFromDB().NewestOfEachAddon(owner.Token());
        std::vector<SentAddonRecord> records = co_await reading;
        std::shared_ptr<MyAddonsPage> self = owner.Get();
        if (!self) co_return;
        self->ShowCards(std::move(records));
    } catch (const engine::OperationCanceled&) {
        // Passed on so that a cancelled fill is not reported as a failure by the handler below.
        throw;
    } catch (const std::exception&) {
        if (owner.Get()) TaskExtensions::ReportFailure(std::current_exception());
    }
}

// Rebuilds all cards, in the order of the records. Without a container or a cards object it
// returns early and Shown() keeps its earlier list.
void MyAddonsPage::ShowCards(std::vector<SentAddonRecord> records) {
    MyAddonsPageElementsContainer* container = ElementsContainer();
    engine::RectTransform* cards = container ? container->Cards() : nullptr;
    if (!cards) return;
    engine::GameObject& content = cards->GetGameObject();
    // Goes from the last child to the first, so taking one out cannot shift those still to visit:
    // three children give 2, 1, 0. With none, the test fails at once and the wrapped index is
    // never used.
    for (size_t i = content.ChildCount(); i-- > 0;) engine::GameObject::Destroy(content.GetChild(i));
    if (engine::GameObject* empty = container->EmptyState()) empty->SetActive(records.empty());
    std::weak_ptr<MyAddonsPage> weak = Weak();
    for (const SentAddonRecord& record : records) {
        MyAddonsCardElementsContainer& card = container->CardTemplate().Instantiate(&content);
        if (engine::LocalizedTextBinding* status = card.StatusText())
            status->SetStringReference(StatusOf(record, container->Texts()));
        // Copied because the click handlers outlive this loop, while `record` refers to an element
        // that the next fill replaces.
        const int addonId = record.AddonId;
        const auto wire = [&](engine::Button* button, void (MyAddonsPage::*action)(int)) {
            if (button)
                button->OnClick.Subscribe([weak, addonId, action] {
                    if (std::shared_ptr<MyAddonsPage> self = weak.lock(); self && !self->IsDisposed())
                        (self.get()->*action)(addonId);
                });
        };
        wire(card.SendAgainButton(), &MyAddonsPage::SendAgain);
        wire(card.ShowInFolderButton(), &MyAddonsPage::ShowInFolder);
        wire(card.RemoveButton(), &MyAddonsPage::RemoveFile);
        // The name and the picture come by themselves; a failure leaves them empty and is logged.
        engine::Ref<MyAddonsCardElementsContainer> held(&card);
        // The lambda captures nothing and gets its values as parameters: those are copied into the
        // coroutine's frame, whereas captures would die with the temporary lambda at the end of
        // this statement, before the query resumes.
        engine::FireAndForget([](engine::Ref<MyAddonsCardElementsContainer> target, int id) -> engine::Task<> {
            try {
                engine::Task<AddonPreviewData> query = PreviewAddonDataGetterFromDB().GetPreviewData(id, {});
                const AddonPreviewData data = co_await query;
                // A refill may have destroyed the card during the query; the reference is then
                // null and the result is dropped.
                MyAddonsCardElementsContainer* shown = target.Get();
                if (!shown) co_return;
                if (LocalizedFromDBText* name = shown->AddonNameText())
                    name->SetLocalizationId(data.AddonNameLocalizationId);
                if (ImageLoader* preview = shown->PreviewImage()) preview->Load(data.PreviewImageKey);
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            }
        }(held, addonId));
    }
    // Moved last, since the loop above still reads the records.
    _shown = std::move(records);
}

void MyAddonsPage::SendAgain(int addonId) {
    auto page = std::make_shared<OpenModPage>(MainPageStack());
    // Set before the load starts, so the request is in place however soon the load ends.
    page->SendWhenLoaded();
    page->LoadAddon(addonId);
    MainPageStack().ShowLast(page);
}

void MyAddonsPage::ShowInFolder(int addonId) {
    // One run serves the whole page: while it lasts, a tap on any card's button is ignored.
    if (!_reveal.IsRunning()) _reveal.Run(Weak(), &MyAddonsPage::ShowInFolderAsync, addonId);
}

engine::Task<> MyAddonsPage::ShowInFolderAsync(Owner owner, int addonId) {
    engine::ShowItemResult shown;
    try {
        engine::Task<std::optional<SentAddonRecord>> lookup =
            SentAddonsFromDB().LastDelivered(addonId, SentDestinationKind::Folder, owner.Token());
        const std::optional<SentAddonRecord> saved = co_await lookup;
        engine::Task<std::string> keyLookup = AddonKeyGetterFromDB().Load(addonId, owner.Token());
        const std::string key = co_await keyLookup;
        // With an error code, exists answers false instead of throwing, so a saved copy that
        // cannot be checked falls back to the downloaded file.
        std::error_code error;
        const fs::path file =
            saved && fs::exists(saved->Destination, error) ? fs::path(saved->Destination) : DownloadedFileOf(key);
        engine::Task<engine::ShowItemResult> showing =
            engine::RunOnWorker([file] { return engine::FileManager::ShowItem(file); }, owner.Token());
        shown = co_await showing;
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        // Turns an exception into a message, so it takes the same path below as a refusal by the
        // file manager.
        shown.Message = e.what();
    }
    if (shown.IsShown()) co_return;
    engine::Log::Warning("Showing the add-on's file failed: " + shown.Message);
    // The failure is logged either way; the user is told only while the page and its container
    // exist.
    std::shared_ptr<MyAddonsPage> self = owner.Get();
    MyAddonsPageElementsContainer* container = self ? self->ElementsContainer() : nullptr;
    if (container) engine::FireAndForget(ShowMessageLocalized(container->Texts().ShowFailed));
}

void MyAddonsPage::RemoveFile(int addonId) {
    if (!_remove.IsRunning()) _remove.Run(Weak(), &MyAddonsPage::RemoveFileAsync, addonId);
}

// The order matters: the file goes first, then the history rows, and only then the event, because
// its handler reads the history again and would otherwise bring the card back.
engine::Task<> MyAddonsPage::RemoveFileAsync(Owner owner, int addonId) {
    try {
        engine::Task<std::string> keyLookup = AddonKeyGetterFromDB().Load(addonId, owner.Token());
        const std::string key = co_await keyLookup;
        std::error_code error;
        // A file that is already gone sets no error. A real failure is only logged, and the add-on
        // still leaves the history.
        if (const fs::path file = DownloadedFileOf(key); !file.empty()) fs::remove(file, error);
        if (error)
            engine::Log::Warning("The downloaded file of add-on " + std::to_string(addonId) +
                                 " could not be removed: " + error.message());
        // Copies saved into the user's folders are the user's: they stay.
        co_await SentAddonsFromDB().Remove(addonId);
        AddonSendHistory::OnChanged.Invoke(addonId);
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception&) {
        TaskExtensions::ReportFailure(std::current_exception());
    }
}

void MyAddonsPage::Dispose() {
    PlainPage::Dispose();
    // Dropped so that later history changes no longer reach this page.
    _historyChanged.Reset();
    _fill.Cancel();
    _reveal.Cancel();
    _remove.Cancel();
}

}  // namespace app

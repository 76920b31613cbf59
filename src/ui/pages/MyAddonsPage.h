#pragma once
// The "My add-ons" page: every add-on whose file was sent to an application or saved to a folder,
// newest first, one card each, read from the history of what was sent. A card names the add-on,
// says where it went last and when (or that it could not be sent), and offers to send it again
// (the open-mod page, which downloads the catalog's file of today and hands it on by itself), to
// show it in the file manager (the newest saved copy that is still there, else the downloaded
// file), and to remove the downloaded file, which also takes the add-on off this page and its
// "sent" marks. Without any card it says how the page fills, with a way to the add-ons list.
//
// States: created -> filling (the history read, then a card per add-on, each card's name and
// picture loading by itself) -> filled (cards, or the empty state) -> filling again whenever the
// history changes (a send, a save, a removal) -> disposed (the running fill cancelled; late
// results change nothing). A failing fill leaves the page as it was, logged and reported.
//
// Owned by std::shared_ptr, as every page.

#include <memory>
#include <vector>

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "store/queries/SentAddonsFromDB.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/MyAddonsCardElementsContainer.h"
#include "ui/pages/PlainPage.h"

namespace app {

// The card's line about the newest row: "{0}" the application or folder, "{1}" the date.
struct MyAddonsStatusTexts {
    engine::LocalizedString SentTo;
    engine::LocalizedString SentToDesktop;  // "{0}": the date
    engine::LocalizedString SavedTo;
    engine::LocalizedString NoApplication;  // "{0}": the date
    engine::LocalizedString Failed;         // "{0}": the date
    engine::LocalizedString ShowFailed;     // a system message
};

class MyAddonsPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        engine::GameObject* EmptyState = nullptr;  // the message and the way to the list
        engine::RectTransform* Cards = nullptr;    // the scroll view's content
        engine::Template<MyAddonsCardElementsContainer> CardTemplate;
        MyAddonsStatusTexts Texts;
    };
    // Template building only.
    void SetWidgets(Widgets widgets) {
        _backButton = widgets.BackButton;
        _emptyState = widgets.EmptyState;
        _cards = widgets.Cards;
        _widgets = std::move(widgets);
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    engine::GameObject* EmptyState() const { return _emptyState.Get(); }
    engine::RectTransform* Cards() const { return _cards.Get(); }
    const engine::Template<MyAddonsCardElementsContainer>& CardTemplate() const { return _widgets.CardTemplate; }
    const MyAddonsStatusTexts& Texts() const { return _widgets.Texts; }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::GameObject> _emptyState;
    engine::Ref<engine::RectTransform> _cards;
    Widgets _widgets;  // the template and the strings; its pointers are not used
};

class MyAddonsPage : public PlainPage<MyAddonsPageElementsContainer, MyAddonsPage> {
public:
    explicit MyAddonsPage(SimplePageStack& mainPageStack);

    // Reads the history and shows a card per add-on (fire-and-forget).
    void Fill();
    bool IsFilling() const { return _fill.IsRunning(); }
    // The add-ons shown, in the order of their cards.
    const std::vector<SentAddonRecord>& Shown() const { return _shown; }

    void SendAgain(int addonId);
    void ShowInFolder(int addonId);
    void RemoveFile(int addonId);

    void Dispose() override;

protected:
    void Wire(MyAddonsPageElementsContainer& container) override;

private:
    using Owner = WorkOwner<std::weak_ptr<MyAddonsPage>>;
    static engine::Task<> FillAsync(Owner owner);
    static engine::Task<> ShowInFolderAsync(Owner owner, int addonId);
    static engine::Task<> RemoveFileAsync(Owner owner, int addonId);
    void ShowCards(std::vector<SentAddonRecord> records);
    std::weak_ptr<MyAddonsPage> Weak();

    PageWork _fill;
    PageWork _reveal;
    PageWork _remove;
    std::vector<SentAddonRecord> _shown;
    engine::Subscription _historyChanged;
};

}  // namespace app

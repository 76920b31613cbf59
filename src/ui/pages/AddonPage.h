#pragma once
// The add-on page: a full-screen page of one add-on, opened from the lists with the add-on's id.
// It shows the add-on's name as its header, its screenshots in a strip and its description, all
// read once by LoadAndSetAddonData. (The download button, the favourite toggle and the supported
// versions join this page later.)
//
// The load: the add-on query, then the texts (in the selected language, following it) and the
// screenshots, one per frame. It keeps its cancellation source until it ends; Dispose cancels
// it, so a result that arrives after the page was closed changes nothing. A failing query leaves
// the page without texts and screenshots and ends in the log of unobserved errors.
//
// Owned by std::shared_ptr, as every page.

#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "localization/LocalizedFromDBText.h"
#include "ui/core/ICreation.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/core/UISimplePage.h"
#include "ui/pages/ImagesScrollRect.h"

namespace app {

class AddonPageElementsContainer : public SimplePageElementsContainer {
public:
    struct Widgets {
        engine::Button* BackButton = nullptr;
        LocalizedFromDBText* HeaderText = nullptr;
        app::ImagesScrollRect* ImagesScrollRect = nullptr;
        LocalizedFromDBText* DescriptionText = nullptr;
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _backButton = widgets.BackButton;
        _headerText = widgets.HeaderText;
        _imagesScrollRect = widgets.ImagesScrollRect;
        _descriptionText = widgets.DescriptionText;
    }

    engine::Button* BackButton() const { return _backButton.Get(); }
    LocalizedFromDBText* HeaderText() const { return _headerText.Get(); }
    app::ImagesScrollRect* ImagesScrollRect() const { return _imagesScrollRect.Get(); }
    LocalizedFromDBText* DescriptionText() const { return _descriptionText.Get(); }

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<LocalizedFromDBText> _headerText;
    engine::Ref<app::ImagesScrollRect> _imagesScrollRect;
    engine::Ref<LocalizedFromDBText> _descriptionText;
};

class AddonPage : public UISimplePage {
public:
    static inline ICreation<AddonPageElementsContainer>* Creator = nullptr;

    AddonPage(int addonId, SimplePageStack& mainPageStack) : UISimplePage(mainPageStack), _addonId(addonId) {}

    // Makes the page of `addonId`, starts its load and shows it on top of `stack`: what a tap on
    // a card of any list does. Failures are logged and reported, and the user stays where they
    // were.
    static void Open(int addonId, SimplePageStack& stack);

    int AddonId() const { return _addonId; }

    // Null once disposed; made through Creator on first use and wired then.
    AddonPageElementsContainer* ElementsContainer();

    // Starts the load (fire-and-forget) and returns at once.
    void LoadAndSetAddonData();
    bool IsLoading() const { return _cancellationToken != nullptr; }

    void Dispose() override;

protected:
    SimplePageElementsContainer* GetSimplePageElementsContainer() override { return ElementsContainer(); }

private:
    static engine::Task<> LoadAndSetAddonDataAsync(std::shared_ptr<AddonPage> self,
                                                   std::shared_ptr<engine::CancellationTokenSource> source);

    int _addonId;
    engine::Ref<AddonPageElementsContainer> _elementsContainer;
    std::shared_ptr<engine::CancellationTokenSource> _cancellationToken;  // the running load's, or null
};

}  // namespace app

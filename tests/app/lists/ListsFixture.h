#pragma once
// The catalog pages on the real templates: the UI with the canvas pool, the card pool and the
// creators of the add-ons list, the favourites list and the add-on page, as the scene composes
// them; a catalog of add-ons named "Add-on 1", "Add-on 2", ... with a small preview each, the
// saved-data store, and the shipped interface tables in English.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Preferences.h"
#include "engine/text/TextMarkup.h"
#include "engine/ui/ScrollRect.h"
#include "scene/templates/PageTemplates.h"
#include "store/DataBaseExecuters.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "test/app/images/ImagesFixture.h"
#include "test/app/localization/ShippedTables.h"
#include "test/app/queries/CatalogWriter.h"
#include "test/app/queries/ReadHook.h"
#include "test/support/ScopedLocalizationPackage.h"
#include "test/support/ScopedPreferenceStore.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonPageCreator.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/pages/AddonsListCardCreator.h"
#include "ui/pages/AddonsListCardPool.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/AddonsListPageCreator.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/FavoriteAddonsListPage.h"
#include "ui/pages/FavoriteAddonsListPageCreator.h"

namespace test {

class ListsFixture : public ImagesFixture {
protected:
    ListsFixture() {
        localization = test::InstallShippedTables(Rt(), shippedAssets / "localization");

        // Every catalog connection gets read_hook; only a test that calls HookAddonReads uses it.
        hook = std::make_unique<ScopedReadHook>([this] {
            if (onAddonRead) onAddonRead();
        });
        auto& executers = app::DataBaseExecuters::Instance();
        Await(executers.OpenObjectsListDB((data.Path() / "catalog.db").string()));
        Await(executers.OpenSavedDataDB((data.Path() / "saved.db").string()));
        writer = std::make_unique<CatalogWriter>(Catalog());

        auto& canvases = engine::GameObject::Create("CanvasPool");
        canvases.AddComponent<app::CanvasCreator>(app::PageTemplates::Canvas());
        canvases.AddComponent<app::CanvasPool>();
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("PageCreators");
        creators.AddComponent<app::AddonsListPageCreator>(app::PageTemplates::AddonsListPage(animations));
        creators.AddComponent<app::FavoriteAddonsListPageCreator>(
            app::PageTemplates::FavoriteAddonsListPage(animations));
        creators.AddComponent<app::AddonPageCreator>(app::PageTemplates::AddonPage(animations));
        auto& cards = engine::RectTransform::Create("AddonsListCardPool").GetGameObject();
        cardCreator = &cards.AddComponent<app::AddonsListCardCreator>(app::PageTemplates::AddonsListCard());
        cardPool = &cards.AddComponent<app::AddonsListCardPool>();
    }
    ~ListsFixture() override {
        onAddonRead = nullptr;
        while (!Stack().IsEmpty()) Stack().HideLast();
        Rt().RunFor(1);
        runtime.reset();
        writer.reset();
        app::DataBaseExecuters::Instance().Close();
    }

    static app::SimplePageStack& Stack() { return app::SimplePageStack::PageStack(); }

    // Adds `count` add-ons named "Add-on <n>" with a packaged preview each; returns their ids.
    std::vector<int> AddAddons(int count) {
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            const int n = static_cast<int>(addonCount++) + 1;
            const std::string key = "v2/addons/a" + std::to_string(n) + "/icon.png";
            Package(key, 16, 16);
            const int name =
                writer->AddText({{"en", "Add-on " + std::to_string(n)}, {"ru", "Аддон " + std::to_string(n)}});
            const int description = writer->AddText({{"en", "About add-on " + std::to_string(n)}});
            const int id = writer->AddAddon(name, key, description);
            writer->AddImages(id, {key});
            ids.push_back(id);
        }
        return ids;
    }
    // From now on every row read from "addons" -- by the id pages, the card queries and the
    // add-on page -- first runs `onAddonRead` (when set): the table becomes a view that passes
    // its rows through read_hook.
    void HookAddonReads() {
        writer->Run("ALTER TABLE addons RENAME TO addon_rows");
        writer->Run("CREATE VIEW addons AS SELECT * FROM addon_rows WHERE read_hook(id)");
    }
    static app::DataBaseCommandExecuter& Catalog() {
        return *app::DataBaseExecuters::Instance().ObjectsListCommandExecuter();
    }

    void MakeFavorite(int addonId) { Await(app::FavoriteAddonsFromDB().AddAddonToFavorite(addonId)); }

    template <typename Page, typename... Args>
    std::shared_ptr<Page> Open(Args&&... args) {
        auto page = std::make_shared<Page>(std::forward<Args>(args)..., Stack());
        page->FillScrollRect();
        Stack().ShowLast(page);
        return page;
    }
    std::shared_ptr<app::AddonsListPage> OpenAddonsList() { return Open<app::AddonsListPage>(std::nullopt); }
    std::shared_ptr<app::FavoriteAddonsListPage> OpenFavorites() { return Open<app::FavoriteAddonsListPage>(); }

    template <typename Page>
    static app::AddonsListScrollRect& ListOf(Page& page) {
        return *page.ElementsContainer()->AddonsScrollRect();
    }

    // Keeps the end of the list in view for `seconds`, as a user scrolling down would.
    void ScrollToEnd(app::AddonsListScrollRect& list, double seconds = 1) {
        for (double t = 0; t < seconds; t += Frame) {
            list.ScrollRect()->SetVerticalNormalizedPosition(0);
            Step();
        }
    }

    // The name each card shows, in display order, without its markup; with it (the marks of the
    // words a search met) when `markup`.
    static std::vector<std::string> CardNames(const app::AddonsListScrollRect& list, bool markup = false) {
        std::vector<std::string> names;
        for (const auto& card : list.CardsInUse()) {
            const engine::Text* text =
                card->ElementsContainer()->AddonNameText()->GetGameObject().GetComponent<engine::Text>();
            names.push_back(markup ? text->GetText() : engine::ParseMarkup(text->GetText(), text->Settings()).Plain);
        }
        return names;
    }

    std::unique_ptr<CatalogWriter> writer;
    std::unique_ptr<ScopedReadHook> hook;
    std::function<void()> onAddonRead;
    ScopedPreferenceStore preferences;
    std::unique_ptr<ScopedLocalizationPackage> localization;
    app::AddonsListCardCreator* cardCreator = nullptr;
    app::AddonsListCardPool* cardPool = nullptr;
    size_t addonCount = 0;
};

}  // namespace test

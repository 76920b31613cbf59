// Favourites of add-ons that a catalog update removed: kept, left out of the favourites list
// while the catalog lacks the add-on, and back once a catalog holds it again.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "store/DataBaseExecuters.h"
#include "store/queries/FavoriteAddonsFromDB.h"
#include "store/queries/FavoriteAddonsIdGetterFromDB.h"
#include "test/app/queries/CatalogWriter.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace {
using app::DataBaseExecuters;
using testing::ElementsAre;
using testing::IsEmpty;

// Works with two databases in one temporary folder: the saved data, opened once for the whole
// test, and a catalog that a test can replace midway. Favourites live in the first, so they
// outlast a change of catalog.
class RemovedAddonsTest : public test::RuntimeFixture {
protected:
    RemovedAddonsTest() {
        Await(DataBaseExecuters::Instance().OpenSavedDataDB((dir.Path() / "savedData.db").string()));
    }
    // The executers are shared by the whole process, so they are closed here, before the dir
    // member is destroyed and its folder goes.
    ~RemovedAddonsTest() override { DataBaseExecuters::Instance().Close(); }

    // Opens a catalog of add-ons 1 to `count` without the `removed` ones.
    void OpenCatalog(const std::string& name, int count, const std::vector<int>& removed) {
        Await(DataBaseExecuters::Instance().OpenObjectsListDB((dir.Path() / name).string()));
        test::CatalogWriter writer(*DataBaseExecuters::Instance().ObjectsListCommandExecuter());
        for (int i = 0; i < count; ++i) writer.AddAddon(writer.AddText({{"en", "add-on"}}), "v2/icon.png");
        // Rows are deleted after all have been added, so the others keep their ids: 8 without {3,
        // 6} leaves 1, 2, 4, 5, 7, 8.
        for (int id : removed) writer.Run("DELETE FROM addons WHERE id = " + std::to_string(id));
    }
    // Reads pages from a fresh getter until one holds fewer than five ids. That short page is
    // kept, so an empty list gives one empty page, and exactly five favourites would give a full
    // page and an empty one.
    std::vector<std::vector<int>> AllPages() {
        app::FavoriteAddonsIdGetterFromDB getter;
        std::vector<std::vector<int>> pages;
        do pages.push_back(Await(getter.LoadNextAddonsPageData()));
        while (pages.back().size() == 5);
        return pages;
    }

    test::TempDir dir;
    app::FavoriteAddonsFromDB favorites;
};

TEST_F(RemovedAddonsTest, TheirFavouritesStayStoredAndComeBackWithTheAddOn) {
    // Added out of numerical order, so the pages show that the list follows the order of adding
    // and not the ids.
    for (int id : {3, 1, 6, 2, 4, 5, 7, 8}) Await(favorites.AddAddonToFavorite(id));
    OpenCatalog("v2.db", 8, {3, 6});
    // The first page is full although 3 and 6 are left out, so missing add-ons take up no places
    // on a page.
    EXPECT_THAT(AllPages(), ElementsAre(ElementsAre(1, 2, 4, 5, 7), ElementsAre(8)));
    EXPECT_TRUE(Await(favorites.IsAddonFavorite(3)));

    OpenCatalog("v3.db", 8, {6});
    // Add-on 3 returns to the front, its old place, without being added again.
    EXPECT_THAT(AllPages(), ElementsAre(ElementsAre(3, 1, 2, 4, 5), ElementsAre(7, 8)));
}

TEST_F(RemovedAddonsTest, FavouritesOfRemovedAddOnsAloneMakeNoList) {
    for (int id : {9, 10}) Await(favorites.AddAddonToFavorite(id));
    OpenCatalog("v2.db", 3, {});
    EXPECT_FALSE(Await(app::FavoriteAddonsIdGetterFromDB().HasAnyFavorites()));
    EXPECT_THAT(AllPages(), ElementsAre(IsEmpty()));
}

}  // namespace

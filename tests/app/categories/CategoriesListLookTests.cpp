#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "scene/Theme.h"
#include "test/app/categories/CategoriesFixture.h"

namespace {

// The page as a person sees it, on the default catalog the app ships: the row of category
// cards with their pictures and names under the top bar, the first one framed as chosen, and
// the add-ons of that category below. Set CATEGORIES_SHOTS to a folder to keep the frames.
class CategoriesListLookTests : public test::CategoriesFixture {
protected:
    CategoriesListLookTests() {
        // The shipped catalog and its pictures instead of the fixture's own.
        auto& executers = app::DataBaseExecuters::Instance();
        executers.Close();
        const std::filesystem::path copy = data.Path() / "shipped.db";
        std::filesystem::copy_file(builtAssets / "v2/objectsList.db", copy);
        Await(executers.OpenObjectsListDB(copy.string()));
        Await(executers.OpenSavedDataDB((data.Path() / "saved.db").string()));
        engine::Paths::SetPackagedAssetsFolder(builtAssets);
    }

    // Renders the frame the last step drew; keeps it as `name` when asked to.
    engine::HeadlessRenderer& Render(const std::string& name) {
        renderer.RenderLayers(engine::DrawList::FrameLayers());
        if (const char* folder = std::getenv("CATEGORIES_SHOTS")) {
            std::filesystem::create_directories(folder);
            renderer.SaveScreenshot(std::filesystem::path(folder) / name);
        }
        return renderer;
    }
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.R - b.R) < 0.02f && std::abs(a.G - b.G) < 0.02f && std::abs(a.B - b.B) < 0.02f;
    }

    const std::filesystem::path builtAssets = BUILT_ASSETS_DIR;
    engine::HeadlessRenderer renderer;
};

TEST_F(CategoriesListLookTests, TheChosenCardIsFramedAndEveryCardShowsItsPictureAndName) {
    auto page = OpenCategories(std::nullopt);
    app::CategoriesListDynamicScrollRect& row = RowOf(*page);
    Rt().RunFor(2);
    ASSERT_EQ(row.CardsInUse().size(), 14u) << "the default catalog's categories";
    for (const auto& card : row.CardsInUse()) {
        EXPECT_NE(TextOf(card->ElementsContainer()->CategoryNameText()), "");
        EXPECT_NE(card->ElementsContainer()->PreviewImage()->Image()->GetSprite(), nullptr);
    }
    EXPECT_GT(ListOf(*page).CardCount(), 0u);

    // The frame shows at a card's left edge, halfway down, only on the chosen card.
    auto frameOf = [&](int index) {
        engine::ScreenRect r = std::next(row.CardsInUse().begin(), index)->get()->Transform()->GetScreenRect();
        return renderer.PixelAt(static_cast<int>(r.X) + 3, static_cast<int>(r.Y + r.Height / 2));
    };
    Render("categories-01-first.png");
    EXPECT_TRUE(Near(frameOf(0), app::theme::Primary));
    EXPECT_FALSE(Near(frameOf(1), app::theme::Primary));

    Tap(CentreOf(*std::next(row.CardsInUse().begin())->get()->Transform()));
    Rt().RunFor(2);
    Render("categories-02-second.png");
    EXPECT_FALSE(Near(frameOf(0), app::theme::Primary));
    EXPECT_TRUE(Near(frameOf(1), app::theme::Primary));
    EXPECT_EQ(log.Count(), 0u);
}

}  // namespace

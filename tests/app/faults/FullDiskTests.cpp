// A full disk for real (a tmpfs of a few hundred KiB as the data folder, in a forked child): every
// step that fails shows as failed. Start-up opens the catalog with search marked unavailable
// instead of saying the catalog is ready; pictures that cannot be copied show the broken-picture
// mark instead of loading for ever; a download that fails leaves no full green bar at "100 %".
// Set FULL_DISK_SHOTS to a folder to keep what each child showed at the end.

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/ApplicationStarter.h"
#include "engine/base/SdlHandles.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "loaders/FileLoader.h"
#include "loaders/ImageLoader.h"
#include "scene/Theme.h"
#include "scene/templates/PageTemplates.h"
#include "store/SearchIndexDataBase.h"
#include "test/app/faults/TinyDisk.h"
#include "test/support/TempDir.h"
#include "ui/core/CanvasCreator.h"
#include "ui/core/CanvasPool.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonsListCardElementsContainer.h"
#include "ui/pages/OpenModPage.h"
#include "ui/pages/OpenModPageCreator.h"
#include "ui/pages/StartLoadingPage.h"
#include "ui/pages/StartLoadingPageCreator.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// What a child needs to show pages: the folders, a runtime that waits for copies each frame (as
// headless runs do, so the outcome is the same on any machine), the UI and the canvas pool. The
// child ends with _exit: nothing here is ever taken down.
struct ChildApp {
    ChildApp(const fs::path& data, const fs::path& assets) {
        engine::Paths::SetDataFolder(data);
        engine::Paths::SetPackagedAssetsFolder(assets);
        engine::RuntimeOptions options;
        options.SettleWorkersEachFrame = true;
        runtime.emplace(options);
        engine::UISystem::Install(*runtime);
        auto& canvases = GameObject::Create("CanvasPool");
        canvases.AddComponent<app::CanvasCreator>(app::PageTemplates::Canvas());
        canvases.AddComponent<app::CanvasPool>();
    }
    std::optional<engine::Runtime> runtime;
};

// With FULL_DISK_SHOTS set, a picture of the screen as the child shows it, named `name`.
void Shot(const std::string& name) {
    const char* folder = std::getenv("FULL_DISK_SHOTS");
    if (!folder) return;
    engine::sdl::UseDummyDriversWhenUnset();
    engine::HeadlessRenderer renderer;
    renderer.RenderLayers(engine::DrawList::FrameLayers());
    fs::create_directories(folder);
    renderer.SaveScreenshot(fs::path(folder) / ("full-disk-" + name + ".png"));
}

std::string Flag(const GameObject* object) {
    if (!object) return "absent";
    return object->ActiveInHierarchy() ? "shown" : "hidden";
}

// A picture of noise, which compresses badly: `side` x `side` pixels, about 3 * side^2 bytes.
void WriteNoisePng(const fs::path& file, int side) {
    fs::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    uint32_t state = 12345;
    for (int i = 0; i < side * side; ++i) {
        state = state * 1664525u + 1013904223u;
        pixels[i] = state | 0xFF000000u;
    }
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
}

class FullDiskTests : public ::testing::Test {
protected:
    // Runs `body` with the data folder on a tmpfs of `kib` KiB; its report's values, or a skip.
    std::map<std::string, std::string> OnTinyDisk(int kib, const std::function<std::string()>& body) {
        test::TinyDiskRun run = test::RunOnTinyDisk(data, kib, body);
        if (!run.Made) {
            skipped = run.Report;
            return {};
        }
        EXPECT_TRUE(run.Ended) << run.Report;
        return run.Values();
    }

    // Packaged assets of the test's own, with the shipped interface texts.
    void LinkInterfaceTexts() {
        fs::create_directories(assets);
        fs::create_directory_symlink(fs::path(BUILT_ASSETS_DIR) / "localization", assets / "localization");
    }

    test::TempDir temp;
    fs::path data = temp.Path() / "data";
    fs::path assets = temp.Path() / "assets";
    std::string skipped;
};

// The shipped catalog fits the data folder, its search index does not: the app opens with search
// marked unavailable, saying why, and leads on to the main menu.
TEST_F(FullDiskTests, StartUpOpensTheCatalogWithSearchMarkedUnavailable) {
    auto values = OnTinyDisk(300, [this] {
        ChildApp child(data, BUILT_ASSETS_DIR);
        GameObject::Create("Creators")
            .AddComponent<app::StartLoadingPageCreator>(app::PageTemplates::StartLoadingPage(app::AnimationSettings{}));
        GameObject::Create("ApplicationStarter").AddComponent<app::ApplicationStarter>();
        child.runtime->RunFor(10);
        Shot("start");
        auto* page = dynamic_cast<app::StartLoadingPage*>(app::SimplePageStack::PageStack().Last().get());
        if (!page || page->IsLoading()) return std::string("state=still loading");
        app::StartLoadingPageElementsContainer& container = *page->ElementsContainer();
        const bool advised = container.AdviceText()->GetGameObject().ActiveInHierarchy();
        return "status=" + container.StatusText()->StringReference().TableEntryReference() +
               "\nadvice=" + (advised ? container.AdviceText()->StringReference().TableEntryReference() : "") +
               "\nwarning=" + Flag(container.GetGameObject().Find("WarningMark")) +
               "\nbar=" + Flag(&container.LoadingBar()->GetGameObject()) +
               "\nloaded=" + Flag(&container.LoadedButton()->GetGameObject()) +
               "\nsearch=" + (app::SearchIndexDataBase::Instance().IsOpen() ? "open" : "closed") + "\n";
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    EXPECT_EQ(values["status"], "LoadedWithoutSearchStatus") << "not \"The catalog is ready\"";
    EXPECT_EQ(values["advice"], "AdviceSearchDiskFull");
    EXPECT_EQ(values["warning"], "shown");
    EXPECT_EQ(values["bar"], "hidden") << "no full green bar";
    EXPECT_EQ(values["loaded"], "shown") << "the catalog works: the user goes on";
    EXPECT_EQ(values["search"], "closed");
}

// A card's preview and an add-on page's screenshot whose copies find no room: after their
// retries both show the broken-picture mark, neither loading dots nor a grey box for ever.
TEST_F(FullDiskTests, PicturesThatCannotBeCopiedShowAsBroken) {
    WriteNoisePng(assets / "v2/pictures/big.png", 320);  // about 300 KB
    LinkInterfaceTexts();
    auto values = OnTinyDisk(64, [this] {
        ChildApp child(data, assets);
        auto& canvas = engine::RectTransform::Create("Canvas");
        canvas.GetGameObject().AddComponent<engine::Canvas>();
        app::AddonsListCardElementsContainer& card =
            app::PageTemplates::AddonsListCard().Instantiate(&canvas.GetGameObject());
        app::ImageLoader& screenshot = app::PageTemplates::Screenshot().Instantiate(&canvas.GetGameObject());
        card.PreviewImage()->Load("v2/pictures/big.png");
        screenshot.Load("v2/pictures/big.png");
        child.runtime->RunFor(10);  // three attempts, after 1, 3 and 7 s
        Shot("pictures");
        std::string report;
        for (auto [name, loader] : {std::pair{"card", card.PreviewImage()}, std::pair{"screenshot", &screenshot}}) {
            GameObject& slot = loader->GetGameObject();
            const engine::SpritePtr picture = slot.GetComponent<engine::Image>()->GetSprite();
            report += std::string(name) + ".loading=" + Flag(slot.Find("LoadingState")) + "\n" + name +
                      ".broken=" + Flag(slot.Find("BrokenState")) + "\n" + name +
                      ".picture=" + (picture ? picture->Key : "none") + "\n";
        }
        return report;
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    for (const char* slot : {"card", "screenshot"}) {
        SCOPED_TRACE(slot);
        const std::string name(slot);
        EXPECT_EQ(values[name + ".loading"], "hidden") << "not loading for ever";
        EXPECT_EQ(values[name + ".broken"], "shown");
        EXPECT_EQ(values[name + ".picture"], "none");
    }
}

// An add-on file four times the free room: the download fails, and its bar is neither full nor in
// the colour of progress, with no percentage left saying "100 %".
TEST_F(FullDiskTests, AFailedDownloadsBarIsNeitherFullNorGreen) {
    temp.Write("assets/v2/addons/big/pack.addon", std::string(1 << 20, 'a'));
    LinkInterfaceTexts();
    auto values = OnTinyDisk(256, [this] {
        ChildApp child(data, assets);
        GameObject::Create("Creators")
            .AddComponent<app::OpenModPageCreator>(app::PageTemplates::OpenModPage(app::AnimationSettings{}));
        auto& stack = app::SimplePageStack::PageStack();
        auto page = std::make_shared<app::OpenModPage>(stack);
        stack.ShowLast(page);
        auto loader = std::make_shared<app::FileLoader>("v2/addons/big/pack.addon");
        page->LoadAddon(loader);
        child.runtime->RunFor(3);
        Shot("download");
        app::OpenModPageElementsContainer& container = *page->ElementsContainer();
        GameObject& bar = container.LoadingBar()->GetGameObject();
        GameObject& percents = container.PercentsText()->GetGameObject();
        const engine::Image& fill = *bar.Find("Fill")->GetComponent<engine::Image>();
        const bool green = fill.FillAmount() > 0 && fill.GetColor() == app::theme::Primary;
        return "downloading=" + std::string(page->IsDownloading() ? "yes" : "no") +
               "\nfill=" + std::to_string(fill.FillAmount()) + "\ngreen=" + (green ? "yes" : "no") + "\ntrack=" +
               (bar.GetComponent<engine::Image>()->GetColor() == app::theme::Track ? "progress" : "failed") +
               "\npercents=" + (percents.ActiveInHierarchy() ? percents.GetComponent<engine::Text>()->GetText() : "") +
               "\nreload=" + Flag(&container.ReloadButton()->GetGameObject()) + "\n";
    });
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    EXPECT_EQ(values["downloading"], "no");
    EXPECT_EQ(values["reload"], "shown") << "the download failed";
    EXPECT_LT(std::stof(values["fill"]), 1.0f) << "not full";
    EXPECT_EQ(values["green"], "no");
    EXPECT_EQ(values["track"], "failed");
    EXPECT_EQ(values["percents"], "") << "no \"100 %\"";
}

}  // namespace

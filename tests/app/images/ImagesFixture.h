#pragma once
// A manual-clock runtime with the UI, a temporary packaged-assets folder and data folder, and an
// image widget built the way the templates build one: an image with its sprite controller, a
// loading-state object beside it, and the ImageLoader that drives both.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "loaders/ImageLoader.h"
#include "loaders/ImageSpriteController.h"
#include "test/engine/ui/UiTestSupport.h"
#include "test/support/TempDir.h"

namespace test {

// Writes a PNG of `width` x `height` in one colour to `file`, creating its folders.
inline void WritePng(const std::filesystem::path& file, int width, int height, uint32_t rgba = 0x3F8F3AFF) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
    const int rc = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error(IMG_GetError());
}

struct ImageWidget {
    engine::GameObject* Root = nullptr;
    engine::Image* Picture = nullptr;
    engine::GameObject* LoadingState = nullptr;
    engine::GameObject* BrokenState = nullptr;
    app::ImageLoader* Loader = nullptr;

    engine::SpritePtr Sprite() const { return Picture->GetSprite(); }
    bool IsLoadingShown() const { return LoadingState->ActiveSelf(); }
    bool IsBrokenShown() const { return BrokenState->ActiveSelf(); }
};

// Copies and decodes run on other threads; each frame waits for them, as headless runs do, so
// that a copy started in one frame has finished by the next whatever the machine's speed.
inline engine::Runtime& SettlingRuntime(std::unique_ptr<engine::Runtime>& runtime) {
    runtime.reset();
    engine::RuntimeOptions options;
    options.SettleWorkersEachFrame = true;
    runtime = std::make_unique<engine::Runtime>(options);
    engine::UISystem::Install(*runtime);
    return *runtime;
}

class ImagesFixture : public UiFixture {
protected:
    ImagesFixture()
        : shippedAssets(engine::Paths::PackagedAssetsFolder()),
          previousData(engine::Paths::SetDataFolder(data.Path())),
          previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())),
          canvas((SettlingRuntime(runtime), MakeCanvas("Canvas"))) {}
    ~ImagesFixture() override {
        runtime.reset();
        engine::Paths::SetDataFolder(previousData);
        engine::Paths::SetPackagedAssetsFolder(previousAssets);
    }

    // A packaged picture under `key`.
    void Package(const std::string& key, int width = 300, int height = 200, uint32_t rgba = 0x3F8F3AFF) {
        WritePng(assets.Path() / key, width, height, rgba);
    }

    // An image widget at a rectangle of the screen under `parent` (the canvas when null).
    ImageWidget MakeWidget(engine::ScreenRect at = {100, 100, 300, 200}, engine::RectTransform* parent = nullptr) {
        ImageWidget widget;
        auto& root = MakeBox(parent ? *parent : canvas, "PreviewImage", at);
        widget.Root = &root.GetGameObject();
        widget.Picture = &root.GetGameObject().AddComponent<engine::Image>();
        auto& controller = root.GetGameObject().AddComponent<app::ImageSpriteController>(widget.Picture);
        auto& loading = engine::RectTransform::Create("LoadingState", root);
        widget.LoadingState = &loading.GetGameObject();
        auto& broken = engine::RectTransform::Create("BrokenState", root);
        widget.BrokenState = &broken.GetGameObject();
        widget.BrokenState->SetActive(false);
        widget.Loader =
            &root.GetGameObject().AddComponent<app::ImageLoader>(&controller, widget.LoadingState, widget.BrokenState);
        return widget;
    }

    // Runs frames until the widget shows a picture; false after `seconds` of clock time.
    bool RunUntilShown(const ImageWidget& widget, double seconds = 5) {
        return Rt().RunUntil([&] { return widget.Sprite() != nullptr; }, seconds);
    }

    TempDir data, assets;
    std::filesystem::path shippedAssets;  // the source tree's packaged assets (interface tables)
    std::filesystem::path previousData, previousAssets;
    engine::RectTransform& canvas;
};

}  // namespace test

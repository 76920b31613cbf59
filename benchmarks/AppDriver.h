#pragma once
// What the benchmarks that drive the whole app share: the app's world (folders, an English
// localization package, the runtime, the composed scene), the packaged assets with a synthetic
// catalog, and finding a named object on screen and its button when it would take a press now.
// Each benchmark keeps its own loop around them (the runtime's, a window host's, one that times
// every frame).

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/AppScene.h"
#include "base/OnboardingRequirementController.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"
#include "store/DataBaseExecuters.h"
#include "test/support/ScopedLocalizationPackage.h"

namespace bench {

// The packaged assets the build put beside the benchmarks, or else the installed ones.
inline std::filesystem::path BuiltAssetsFolder() {
    namespace fs = std::filesystem;
    fs::path built = (engine::Paths::ExecutableFolder() / ".." / "src" / "assets").lexically_normal();
    return fs::is_directory(built) ? built : engine::Paths::PackagedAssetsFolder();
}

// Fills `assets` with links to every packaged folder but the catalog's, and a synthetic catalog
// of `addons` add-ons in its place.
inline void MakeAssetsWithSyntheticCatalog(const std::filesystem::path& assets, int addons) {
    namespace fs = std::filesystem;
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(BuiltAssetsFolder()))
        if (entry.path().filename() != "v2")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    if (!catalog::BuildSyntheticCatalog(addons, assets).Succeeded)
        throw std::runtime_error("the synthetic catalog was not built");
}

// The app over a data folder and packaged assets, in English with the random draws seeded: the
// folders set, a localization package of its own and a runtime; Compose() makes the scene. When
// it goes (the caller has closed its pages), the runtime and the package go, the databases close
// and the folders are given back.
class AppWorld {
public:
    AppWorld(const std::filesystem::path& data, const std::filesystem::path& assets,
             engine::RuntimeOptions runtimeOptions = {})
        : _folders(data, assets), _localization(EnglishOnly()) {
        engine::LocalizationSettings::SelectLocaleForRun("en");
        engine::Random::Seed(1);
        _runtime.emplace(runtimeOptions);
    }

    engine::Runtime& Runtime() { return *_runtime; }

    // Skips the onboarding, as for a user who has seen it.
    static void SkipOnboarding() { app::OnboardingRequirementController::SetNotNeed(); }

    // The UI system, the package's initialization and the app's scene.
    void Compose() {
        engine::UISystem::Install(*_runtime);
        engine::FireAndForget(engine::LocalizationSettings::InitializationOperation());
        app::AppScene::Compose();
    }

private:
    struct Folders {
        Folders(const std::filesystem::path& data, const std::filesystem::path& assets)
            : PreviousData(engine::Paths::SetDataFolder(data)),
              PreviousAssets(engine::Paths::SetPackagedAssetsFolder(assets)) {}
        ~Folders() {
            app::DataBaseExecuters::Instance().Close();
            engine::Paths::SetDataFolder(PreviousData);
            engine::Paths::SetPackagedAssetsFolder(PreviousAssets);
        }
        Folders(const Folders&) = delete;
        Folders& operator=(const Folders&) = delete;
        std::filesystem::path PreviousData, PreviousAssets;
    };

    static engine::LocalizationPackage::Options EnglishOnly() {
        engine::LocalizationPackage::Options options;
        options.Environment = [](const std::string&) { return std::nullopt; };
        return options;
    }

    Folders _folders;  // first made, last gone
    test::ScopedLocalizationPackage _localization;
    std::optional<engine::Runtime> _runtime;
};

// The first active object of that name, in draw order; null when none is shown.
inline engine::GameObject* ActiveNamed(std::string_view name) {
    for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder())
        if (object->Name() == name) return object;
    return nullptr;
}

// The button of the first active object of that name when it takes a press now, else null.
inline engine::Button* ReadyButton(std::string_view name) {
    engine::GameObject* object = ActiveNamed(name);
    engine::Button* button = object && object->ActiveInHierarchy() ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

}  // namespace bench

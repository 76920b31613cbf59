#pragma once
// The language widgets' world: a UI runtime, packaged assets in a temporary folder with a flag
// picture per available locale (1 x 1, a colour of its own) and the sprite table "Flags", and a
// localization package of the test's own, initialized by the first widget that asks.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Paths.h"
#include "test/engine/localization/LocalizationTestPackage.h"
#include "test/engine/ui/UiTestSupport.h"
#include "test/support/TempDir.h"

namespace test {

class LanguageFixture : public UiFixture {
protected:
    explicit LanguageFixture(std::map<std::string, std::string> environment = {})
        : previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())), localization(std::move(environment)) {
        std::string table = R"({"Flag": {)";
        for (const engine::Locale& locale : engine::AvailableLocales()) {
            const std::string key = FlagKey(locale.Code());
            table += (table.back() == '{' ? "\"" : ", \"") + locale.Code() + "\": \"" + key + "\"";
            WritePicture(key);
        }
        localization.WriteSprites("Flags", table + "}}");
        canvas = &MakeCanvas("Canvas");
        engine::LocalizationSettings::OnSelectedLocaleChanged().Subscribe(
            [this](const engine::Locale& locale) { localeChanges.push_back(locale.Code()); });
    }
    ~LanguageFixture() override { engine::Paths::SetPackagedAssetsFolder(previousAssets); }

    static std::string FlagKey(const std::string& code) { return "localization/flags/" + code + ".png"; }

    void WritePicture(const std::string& key) {
        std::filesystem::create_directories((assets.Path() / key).parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 90, static_cast<Uint8>(key.size() * 7), 255));
        IMG_SavePNG(surface, (assets.Path() / key).c_str());
        SDL_FreeSurface(surface);
    }
    void RemovePicture(const std::string& key) { std::filesystem::remove(assets.Path() / key); }

    // Runs frames until `done` holds; fails the test after ten seconds of clock time.
    void RunUntil(const std::function<bool()>& done) { ASSERT_TRUE(Rt().RunUntil(done, 10)); }

    TempDir assets;
    std::filesystem::path previousAssets;
    LocalizationTestPackage localization;
    engine::RectTransform* canvas = nullptr;
    // Codes of every change of the selected locale, the first selection at initialization included.
    std::vector<std::string> localeChanges;
};

}  // namespace test

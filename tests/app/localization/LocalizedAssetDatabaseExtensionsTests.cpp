/*
 * Checks that an asset is loaded for the locale passed in, with the English one as fallback, and
 * that an entry without assets fails. The fixture points the packaged-assets folder at a temporary
 * one and writes a one-pixel flag in a different colour for each language. The colour read back
 * therefore tells which file was loaded.
 */
#include "localization/LocalizedAssetDatabaseExtensions.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/platform/Paths.h"
#include "test/engine/localization/LocalizationTestPackage.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace app {
namespace {

class LocalizedAssetDatabaseExtensionsTests : public test::RuntimeFixture {
protected:
    LocalizedAssetDatabaseExtensionsTests() : previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())) {
        localization.WriteSprites("Flags", R"({"Flag": {"en": "flags/en.png", "uk": "flags/uk.png"}})");
        WritePicture("flags/en.png", 0x012169);
        WritePicture("flags/uk.png", 0x0057b7);
    }
    // The folder is a global setting, so the one that was in force is put back for the tests that
    // follow.
    ~LocalizedAssetDatabaseExtensionsTests() override { engine::Paths::SetPackagedAssetsFolder(previousAssets); }

    // A 1x1 picture of one colour (0xRRGGBB) at the packaged-asset key.
    void WritePicture(const std::string& key, uint32_t rgb) {
        std::filesystem::create_directories((assets.Path() / key).parent_path());
        // This format keeps the bytes in the order R, G, B, A on any machine: 0x0057b7 is stored
        // as 00, 57, b7 and an alpha of ff.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff, 0xff));
        IMG_SavePNG(surface, (assets.Path() / key).c_str());
        SDL_FreeSurface(surface);
    }

    uint32_t ColourOfFlag(const char* code) {
        auto task =
            LocalizedAssetDatabaseExtensions::GetLocalizedAssetAsync<engine::Texture>(flag, engine::Locale(code));
        std::shared_ptr<engine::Texture> texture = Await(task);
        const std::vector<uint8_t>& pixels = *texture->Pixels();
        return (uint32_t(pixels[0]) << 16) | (uint32_t(pixels[1]) << 8) | pixels[2];
    }

    // Must stay above `previousAssets`, whose initializer already uses this folder's path.
    test::TempDir assets;
    std::filesystem::path previousAssets;
    test::LocalizationTestPackage localization;
    engine::LocalizedSprite flag{"Flags", "Flag"};
};

TEST_F(LocalizedAssetDatabaseExtensionsTests, TheAssetOfTheGivenLocaleIsLoadedWhicheverIsSelected) {
    EXPECT_EQ(ColourOfFlag("uk"), 0x0057b7u);  // awaits the initialization; English is selected
    // Loading the Ukrainian flag must leave the selected language as it was.
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale(), engine::Locale("en"));
    EXPECT_EQ(ColourOfFlag("en"), 0x012169u);
    EXPECT_EQ(ColourOfFlag("tr"), 0x012169u);  // no Turkish flag in the table: the English one
}

TEST_F(LocalizedAssetDatabaseExtensionsTests, AnEntryWithoutAnyAssetFails) {
    engine::LocalizedSprite missing("Flags", "Banner");
    // The call stands outside EXPECT_THROW, so the failure has to arrive through the awaited task.
    auto task =
        LocalizedAssetDatabaseExtensions::GetLocalizedAssetAsync<engine::Texture>(missing, engine::Locale("en"));
    EXPECT_THROW(Await(task), engine::KeyNotFoundException);
}

}  // namespace
}  // namespace app

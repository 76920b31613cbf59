// paint-icons OUT SIZE...: paints the app's emblem at each size into
// OUT/hicolor/SIZExSIZE/apps/org.example.addon_catalog.png (the app ID), the layout of the desktop's icon theme, so that
// the install ships pictures painted by the same code the app draws its emblem with.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/AppIdentity.h"
#include "engine/base/SdlHandles.h"
#include "engine/render/Texture.h"
#include "scene/ProceduralArt.h"

namespace {

// The surface borrows the texture's pixels instead of copying them, so the texture must stay alive
// until the PNG is written. Rows are tightly packed at four bytes a pixel: a width of 64 gives a
// pitch of 256. Returns false when the texture holds no pixels.
bool SavePng(const engine::Texture& texture, const std::filesystem::path& file) {
    const auto* pixels = texture.Pixels();
    if (!pixels) return false;
    engine::sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels->data()),
                                                                       texture.Width(), texture.Height(), 32,
                                                                       texture.Width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    std::error_code error;
    // The error code is left unread: if the folder could not be made, saving the PNG fails and the
    // caller reports that.
    std::filesystem::create_directories(file.parent_path(), error);
    return IMG_SavePNG(surface.get(), file.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: paint-icons OUT SIZE...\n", stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Sizes are painted in turn, so a bad one later in the list stops the run with the earlier
    // files already written.
    for (int i = 2; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), size);
        // The end check refuses trailing characters: "64px" parses as 64 but stops at the p. A
        // number too large for int comes back as a failure.
        if (failure != std::errc() || end != text.data() + text.size() || size < 8 || size > 1024) {
            std::fprintf(stderr, "paint-icons: not a size: %s\n", argv[i]);
            return 2;
        }
        const auto emblem = app::art::BlockEmblem(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const auto file = out / "hicolor" / folder / "apps" / (std::string(app::AppIdentity::AppId) + ".png");
        if (!emblem || !emblem->SourceTexture || !SavePng(*emblem->SourceTexture, file)) {
            std::fprintf(stderr, "paint-icons: cannot write %s: %s\n", file.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}

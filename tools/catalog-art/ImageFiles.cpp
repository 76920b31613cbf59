/*
 * Converts a canvas to packed 8-bit RGB rows, wraps them in an SDL surface and passes that to the
 * SDL_image writer the caller's lambda picks. Both savers go through one template, so the surface
 * setup, clean-up and error report exist once.
 */
#include "ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace art {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename Save>
void SaveWith(const Canvas& canvas, const std::filesystem::path& file, Save save) {
    std::vector<std::uint8_t> rgb = canvas.ToRgb8();
    // The surface borrows the bytes of rgb, so rgb is declared first and outlives it. Rows have no
    // padding: 640 pixels take 1920 bytes.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        rgb.data(), canvas.Width(), canvas.Height(), 24, canvas.Width() * 3, SDL_PIXELFORMAT_RGB24));
    if (!surface || save(surface.get(), file.c_str()) != 0)
        throw std::runtime_error(file.string() + ": cannot be written: " + SDL_GetError());
}

}  // namespace

void SavePng(const Canvas& canvas, const std::filesystem::path& file) {
    SaveWith(canvas, file, [](SDL_Surface* surface, const char* name) { return IMG_SavePNG(surface, name); });
}

void SaveJpeg(const Canvas& canvas, const std::filesystem::path& file, int quality) {
    SaveWith(canvas, file,
             [quality](SDL_Surface* surface, const char* name) { return IMG_SaveJPG(surface, name, quality); });
}

}  // namespace art

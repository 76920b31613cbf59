#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "engine/render/SdlHandles.h"

namespace engine {
namespace {

std::atomic<uint64_t> g_nextTextureId{1};

std::string ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) ThrowForErrno(EISDIR, "Reading picture", file.string());
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) ThrowForErrno(errno, "Reading picture", file.string());
    std::string bytes;
    char buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    int error = std::ferror(f) ? errno : 0;
    std::fclose(f);
    if (error) ThrowForErrno(error, "Reading picture", file.string());
    return bytes;
}

struct Decoded {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

// Decodes any format SDL_image knows (PNG and JPEG are the ones we ship) into straight RGBA8.
Decoded DecodeBytes(const std::string& bytes, const std::filesystem::path& file) {
    sdl::EnsureImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    sdl::SurfacePtr loaded(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (!loaded) throw ArgumentException("Not a picture: '" + file.string() + "': " + IMG_GetError());
    sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw ArgumentException("Cannot convert picture '" + file.string() + "': " + SDL_GetError());

    Decoded result;
    result.Width = rgba->w;
    result.Height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    result.Rgba.resize(row * static_cast<size_t>(rgba->h));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) std::memcpy(result.Rgba.data() + row * y, src + static_cast<size_t>(rgba->pitch) * y, row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return result;
}

Decoded DecodePath(const std::filesystem::path& file) { return DecodeBytes(ReadWholeFile(file), file); }

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string source)
    : _id(g_nextTextureId.fetch_add(1, std::memory_order_relaxed)),
      _width(width),
      _height(height),
      _pixels(std::move(rgba)),
      _source(std::move(source)) {
    if (width < 0 || height < 0) throw ArgumentException("Texture size must not be negative");
    if (_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw ArgumentException("Texture pixels must hold width * height * 4 bytes");
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::DecodeFile(const std::filesystem::path& file) {
    Decoded d = DecodePath(file);
    return std::make_shared<Texture>(d.Width, d.Height, std::move(d.Rgba), file.string());
}

std::shared_ptr<Texture> Texture::DecodeMemory(const std::string& bytes, std::string source) {
    Decoded d = DecodeBytes(bytes, source);
    return std::make_shared<Texture>(d.Width, d.Height, std::move(d.Rgba), std::move(source));
}

Task<std::shared_ptr<Texture>> Texture::DecodeAsync(std::filesystem::path file, CancellationToken token) {
    // The texture object itself is made on the worker too: it only owns memory, and its id
    // counter is atomic. The work and its task are named locals: GCC 12 destroys temporaries
    // inside a co_await expression twice.
    std::function<std::shared_ptr<Texture>()> decode = [path = std::move(file)] { return DecodeFile(path); };
    Task<std::shared_ptr<Texture>> work = RunOnWorker(std::move(decode), std::move(token));
    std::shared_ptr<Texture> texture = co_await work;
    co_return texture;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint32_t rgba) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const uint8_t channels[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                 static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], channels, 4);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

void Texture::ReleasePixels() {
    if (_source.empty() || _pixels.empty()) return;
    std::vector<uint8_t>().swap(_pixels);
}

void Texture::RestorePixels() {
    if (!_pixels.empty() || _source.empty()) return;
    Decoded d = DecodePath(_source);
    if (d.Width != _width || d.Height != _height)
        throw IOException("Picture '" + _source + "' changed its size since it was first decoded");
    _pixels = std::move(d.Rgba);
    ++_version;
}

Task<> Texture::RestorePixelsAsync(std::weak_ptr<Texture> texture, CancellationToken token) {
    std::filesystem::path source;
    if (auto alive = texture.lock(); alive && !alive->HasPixels()) source = alive->_source;
    if (source.empty()) co_return;
    // The work is a named local (see DecodeAsync); the texture is not kept alive meanwhile.
    std::function<Decoded()> decode = [source] { return DecodePath(source); };
    Task<Decoded> work = RunOnWorker(std::move(decode), std::move(token));
    Decoded d = co_await work;
    std::shared_ptr<Texture> alive = texture.lock();
    if (!alive || alive->HasPixels()) co_return;
    if (d.Width != alive->_width || d.Height != alive->_height)
        throw IOException("Picture '" + source.string() + "' changed its size since it was first decoded");
    alive->_pixels = std::move(d.Rgba);
    ++alive->_version;
}

}  // namespace engine

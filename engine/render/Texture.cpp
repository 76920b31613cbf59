#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "engine/async/Awaitables.h"
#include "engine/base/DataFile.h"
#include "engine/base/SdlHandles.h"
#include "engine/core/Exceptions.h"
#include "engine/render/CmykJpeg.h"
#include "engine/render/TextureHeader.h"

namespace engine {
namespace {

// Ids only count up, so a new texture does not match a cache entry left by a dead one. Relaxed
// order is enough because only uniqueness matters, also when workers create textures.
std::atomic<uint64_t> g_nextTextureId{1};

// Reads the picture file open at `descriptor` (and closes it) for a decode within `limit`: its
// start first, and more only while the header may still come, so that a file whose header
// claims more pixels than the limit, or that is no picture at all, costs no more than its start;
// then the rest, into a buffer of the file's size.
std::string ReadPictureFile(int descriptor, const std::string& path, const TexturePixelLimit& limit) {
    struct Closer {
        int Descriptor;
        ~Closer() { ::close(Descriptor); }
    } closer{descriptor};
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) ThrowForErrno(errno, "Reading picture", path);
    if (S_ISDIR(info.st_mode)) ThrowForErrno(EISDIR, "Reading picture", path);
    // A FIFO or device where a picture belongs is never waited for, nor read for ever.
    if (!S_ISREG(info.st_mode)) throw IOException("Reading picture '" + path + "': it is not a regular file");
    std::string bytes;
    bool ended = false;
    // Appends up to `count` more bytes; sets `ended` at the end of the file.
    auto readMore = [&](size_t count) {
        char buffer[64 * 1024];
        while (count > 0) {
            const ssize_t n = ::read(descriptor, buffer, std::min(count, sizeof buffer));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ThrowForErrno(errno, "Reading picture", path);
            if (n == 0) {
                ended = true;
                return;
            }
            bytes.append(buffer, static_cast<size_t>(n));
            count -= static_cast<size_t>(n);
        }
    };
    for (size_t want = 64 * 1024;; want *= 2) {
        readMore(want - bytes.size());
        const TextureHeaderScan scan = TextureHeader::Scan(bytes);
        if (scan.Header) {
            if (!limit.Allows(*scan.Header)) throw PictureTooLarge(path, *scan.Header, limit);
            break;
        }
        // DecodeBytes says what is wrong with it.
        if (!scan.Incomplete || ended) return bytes;
    }
    if (S_ISREG(info.st_mode) && static_cast<uintmax_t>(info.st_size) > bytes.size())
        bytes.reserve(static_cast<size_t>(info.st_size));
    while (!ended) readMore(std::numeric_limits<size_t>::max());
    return bytes;
}

std::string ReadPicturePath(const std::filesystem::path& file, const TexturePixelLimit& limit) {
    const OpenedFile opened = OpenDataFile(file, O_RDONLY);
    if (opened.Special) throw IOException("Reading picture '" + file.string() + "': it is not a regular file");
    if (!opened) ThrowForErrno(opened.Error, "Reading picture", file.string());
    return ReadPictureFile(opened.Descriptor, file.string(), limit);
}

struct Decoded {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

// Decodes a PNG or JPEG picture into straight RGBA8. The header is read first and the picture
// refused when it claims more pixels than `limit`: the decoders reserve the whole picture from
// the header's size before they look at a single pixel. Only the two formats we ship are handed
// to a decoder, so no other format's header can claim a size unchecked. A JPEG of four colour
// components (CMYK or YCCK) goes to a decoder of our own, which SDL_image does not get right.
Decoded DecodeBytes(const std::string& bytes, const std::filesystem::path& file, const TexturePixelLimit& limit) {
    const std::optional<TextureHeader> header = TextureHeader::Read(bytes);
    if (!header) throw ArgumentException("Not a picture: '" + file.string() + "': neither a PNG nor a JPEG header");
    if (!limit.Allows(*header)) throw PictureTooLarge(file.string(), *header, limit);
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ArgumentException("Picture file '" + file.string() + "' is too long to decode");
    if (header->Format == PictureFormat::Jpeg && header->Components == 4) {
        CmykJpegPixels cmyk = DecodeCmykJpeg(bytes, file.string());
        if (cmyk.Width != header->Width || cmyk.Height != header->Height)
            throw ArgumentException("Picture '" + file.string() + "' decoded to another size than its header claims");
        return Decoded{cmyk.Width, cmyk.Height, std::move(cmyk.Rgba)};
    }
    sdl::EnsureImageLibrary();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    sdl::SurfacePtr loaded;
    if (rw) loaded.reset(header->Format == PictureFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw));
    if (rw) SDL_RWclose(rw);
    if (!loaded) throw ArgumentException("Not a picture: '" + file.string() + "': " + IMG_GetError());
    if (loaded->w != header->Width || loaded->h != header->Height)
        throw ArgumentException("Picture '" + file.string() + "' decoded to another size than its header claims");
    sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw ArgumentException("Cannot convert picture '" + file.string() + "': " + SDL_GetError());

    Decoded result;
    result.Width = rgba->w;
    result.Height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    result.Rgba.resize(row * static_cast<size_t>(rgba->h));
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(result.Rgba.data() + row * y, src + static_cast<size_t>(rgba->pitch) * y, row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return result;
}

Decoded DecodePath(const std::filesystem::path& file, const TexturePixelLimit& limit) {
    return DecodeBytes(ReadPicturePath(file, limit), file, limit);
}

// The limit that lets a texture decode its own pixels again, and nothing larger.
TexturePixelLimit LimitOfSize(int width, int height) {
    TexturePixelLimit limit;
    limit.MaxWidth = width;
    limit.MaxHeight = height;
    limit.MaxSide = std::max(width, height);
    return limit;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string source)
    : _id(g_nextTextureId.fetch_add(1, std::memory_order_relaxed)),
      _width(width),
      _height(height),
      _pixels(std::move(rgba)),
      _source(std::move(source)) {
    // Checked before the size comparison, where a negative value cast to size_t would become huge.
    if (width < 0 || height < 0) throw ArgumentException("Texture size must not be negative");
    if (_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw ArgumentException("Texture pixels must hold width * height * 4 bytes");
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::DecodeFile(const std::filesystem::path& file, const TexturePixelLimit& limit) {
    Decoded d = DecodePath(file, limit);
    return std::make_shared<Texture>(d.Width, d.Height, std::move(d.Rgba), file.string());
}

std::shared_ptr<Texture> Texture::DecodeDescriptor(int descriptor, std::string source, const TexturePixelLimit& limit) {
    Decoded d = DecodeBytes(ReadPictureFile(descriptor, source, limit), source, limit);
    return std::make_shared<Texture>(d.Width, d.Height, std::move(d.Rgba), std::move(source));
}

std::shared_ptr<Texture> Texture::DecodeMemory(const std::string& bytes, std::string source,
                                               const TexturePixelLimit& limit) {
    Decoded d = DecodeBytes(bytes, source, limit);
    // The source is moved only now, because DecodeBytes above still needed it for its error
    // messages.
    return std::make_shared<Texture>(d.Width, d.Height, std::move(d.Rgba), std::move(source));
}

Task<std::shared_ptr<Texture>> Texture::DecodeAsync(std::filesystem::path file, CancellationToken token,
                                                    TexturePixelLimit limit) {
    // The texture object itself is made on the worker too: it only owns memory, and its id
    // counter is atomic. The work and its task are named locals: GCC 12 destroys temporaries
    // inside a co_await expression twice.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
    std::function<std::shared_ptr<Texture>()> decode = [path = std::move(file), limit] {
        return DecodeFile(path, limit);
    };
    Task<std::shared_ptr<Texture>> work = RunOnWorker(std::move(decode), std::move(token));
    std::shared_ptr<Texture> texture = co_await work;
    co_return texture;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, uint32_t rgba) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The top byte is red and the lowest is alpha: 0xFF000080 gives the bytes FF 00 00 80, a
    // half-transparent red.
    const uint8_t channels[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                 static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], channels, 4);
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

void Texture::ReleasePixels() {
    // Without a source the pixels could not be decoded again, so they are kept.
    if (_source.empty() || _pixels.empty()) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(_pixels);
}

void Texture::RestorePixels() {
    if (!_pixels.empty() || _source.empty()) return;
    // The limit is the texture's own size, so a file that has since grown is refused from its
    // header. One that shrank, say from 100 x 50 to 80 x 50, fits the limit and fails the
    // comparison below.
    Decoded d = DecodePath(_source, LimitOfSize(_width, _height));
    if (d.Width != _width || d.Height != _height)
        throw IOException("Picture '" + _source + "' changed its size since it was first decoded");
    _pixels = std::move(d.Rgba);
    // Raised only after the new pixels are in place; a throw above leaves the texture released and
    // its version unchanged.
    ++_version;
}

Task<> Texture::RestorePixelsAsync(std::weak_ptr<Texture> texture, CancellationToken token) {
    std::filesystem::path source;
    TexturePixelLimit limit;
    // The strong reference ends with this block. Only copies of the path and size go on to the
    // worker, and the source stays empty if the texture is gone, has its pixels or has no file.
    if (auto alive = texture.lock(); alive && !alive->HasPixels()) {
        source = alive->_source;
        limit = LimitOfSize(alive->_width, alive->_height);
    }
    if (source.empty()) co_return;
    // The work is a named local (see DecodeAsync); the texture is not kept alive meanwhile.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
    std::function<Decoded()> decode = [source, limit] { return DecodePath(source, limit); };
    Task<Decoded> work = RunOnWorker(std::move(decode), std::move(token));
    Decoded d = co_await work;
    // Looked up again, since during the wait the texture may have died or been restored by another
    // call; the decoded pixels are then dropped.
    std::shared_ptr<Texture> alive = texture.lock();
    if (!alive || alive->HasPixels()) co_return;
    if (d.Width != alive->_width || d.Height != alive->_height)
        throw IOException("Picture '" + source.string() + "' changed its size since it was first decoded");
    alive->_pixels = std::move(d.Rgba);
    ++alive->_version;
}

}  // namespace engine

#pragma once
// Texture: decoded RGBA pixels with a size. Decoding runs on a worker thread
// (Texture::DecodeAsync); uploading to a back end happens lazily when it is first drawn, and
// back ends keep their own cache keyed by the texture's id. A texture may drop its pixels
// (ReleasePixels) while far from every viewport and decode them again from its source file.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/render/TextureHeader.h"

namespace engine {

class Texture {
public:
    // Straight RGBA8, rows top to bottom, `width * 4` bytes a row.
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string source = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes a PNG or JPEG file on a worker thread. Throws IOException (or a subclass) when
    // the file cannot be read, PictureTooLarge when its header claims more pixels than `limit`
    // (before any pixel is reserved, and having read no more of the file than its header) and
    // ArgumentException when it is not a PNG or JPEG picture. JPEGs in CMYK or YCCK come out in
    // their true colours.
    static Task<std::shared_ptr<Texture>> DecodeAsync(std::filesystem::path file, CancellationToken token = {},
                                                      TexturePixelLimit limit = TexturePixelLimit::Default());
    // Same, on the calling thread.
    static std::shared_ptr<Texture> DecodeFile(const std::filesystem::path& file,
                                               const TexturePixelLimit& limit = TexturePixelLimit::Default());
    // Decodes the picture file open at `descriptor`, and closes it; `source` is its path (the one
    // RestorePixels reads again). Its start is read first: a picture whose header claims more
    // than `limit` is refused before the rest is read. Fails as DecodeFile does.
    static std::shared_ptr<Texture> DecodeDescriptor(int descriptor, std::string source,
                                                     const TexturePixelLimit& limit = TexturePixelLimit::Default());
    // Decodes a picture already read into memory; `source` is the file the bytes came from (the
    // one RestorePixels reads again), or empty. Fails as DecodeFile does.
    static std::shared_ptr<Texture> DecodeMemory(const std::string& bytes, std::string source = {},
                                                 const TexturePixelLimit& limit = TexturePixelLimit::Default());
    // A single-colour texture, for tests and placeholders.
    static std::shared_ptr<Texture> Solid(int width, int height, uint32_t rgba);

    uint64_t Id() const { return _id; }  // unique for the process; back ends key caches by it
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The file the pixels came from, or empty. Kept as text: lists keep thousands of textures.
    const std::string& Source() const { return _source; }

    // The pixels, or null while released. Main thread.
    const std::vector<uint8_t>* Pixels() const { return _pixels.empty() ? nullptr : &_pixels; }
    // Increments whenever the pixels change (back ends re-upload).
    uint64_t Version() const { return _version; }
    bool HasPixels() const { return !_pixels.empty(); }
    // Drops the pixels if the texture has a source file to decode them from again.
    void ReleasePixels();
    // Decodes the pixels again from the source file (synchronously); no-op if present.
    void RestorePixels();
    // RestorePixels with the decoding on a worker thread: the pixels are put back on the main
    // thread, unless they are back already or the texture has gone meanwhile. Fails as
    // RestorePixels does, and with OperationCanceled when `token` is cancelled before the work
    // starts.
    static Task<> RestorePixelsAsync(std::weak_ptr<Texture> texture, CancellationToken token = {});

private:
    uint64_t _id;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    std::string _source;
    uint64_t _version = 1;
};

}  // namespace engine

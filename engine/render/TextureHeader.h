#pragma once
// TextureHeader: the size a PNG or JPEG file claims, read from its first bytes without decoding
// anything, so that a picture can be refused before a decoder reserves its pixels. A 69-byte
// PNG may claim 60000 x 60000 pixels (14 GB as RGBA); decoders take the header's word for it.
//
//   PNG   the signature, then the IHDR chunk that must come first (width and height, 1..2^31-1)
//   JPEG  SOI, then the segments up to the first start-of-frame (SOF0..SOF15 except DHT, JPG,
//         DAC), which holds the height and width (1..65535) and the number of colour
//         components; RSTn and TEM carry no length
//
// The reader never reads past the bytes it is given and never allocates: it is safe on any input.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Exceptions.h"

namespace engine {

enum class PictureFormat { Png, Jpeg };

struct TextureHeaderScan;

struct TextureHeader {
    PictureFormat Format = PictureFormat::Png;
    int Width = 0;       // pixels, > 0
    int Height = 0;      // pixels, > 0
    int Components = 0;  // JPEG: colour components of the frame (1 grey, 3 colour, 4 CMYK or
                         // YCCK); 0 for PNG

    uint64_t Pixels() const { return static_cast<uint64_t>(Width) * static_cast<uint64_t>(Height); }

    // The header of a PNG or JPEG picture at the start of `bytes`, or none when the bytes are
    // neither, are cut before the size, or claim a zero size.
    static std::optional<TextureHeader> Read(std::string_view bytes);
    // Read, telling apart bytes that end before the header from bytes that hold none, so that a
    // reader of a file can read on only while the header may still come.
    static TextureHeaderScan Scan(std::string_view bytes);
};

struct TextureHeaderScan {
    std::optional<TextureHeader> Header;
    bool Incomplete = false;  // no header yet, and more bytes of a PNG or JPEG may still hold it
};

// How large a picture a decoder may take on: at most `MaxWidth * MaxHeight` pixels in all, and
// no side longer than `MaxSide`. A picture over it is refused before any pixel is reserved.
struct TexturePixelLimit {
    int MaxWidth = 8192;   // pixels; with MaxHeight, the budget of pixels (here 256 MB as RGBA)
    int MaxHeight = 8192;  // pixels
    int MaxSide = 16384;   // pixels; the longest side any back end uploads

    uint64_t MaxPixels() const { return static_cast<uint64_t>(MaxWidth) * static_cast<uint64_t>(MaxHeight); }
    bool Allows(const TextureHeader& header) const {
        return header.Pixels() <= MaxPixels() && header.Width <= MaxSide && header.Height <= MaxSide;
    }
    // The engine's limit for decodes that name none.
    static TexturePixelLimit Default() { return {}; }
};

// A picture refused because its header claims more pixels than the limit allows. The message
// names the file, its size and the limit.
class PictureTooLarge : public ArgumentException {
public:
    PictureTooLarge(const std::string& file, const TextureHeader& header, const TexturePixelLimit& limit);

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    int _width;
    int _height;
};

}  // namespace engine

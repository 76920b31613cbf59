#include "Pictures.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "FileBytes.h"

namespace catalog {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::string_view Extension(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    // A dot in first place does not start an extension, so a file named just ".png" is not taken
    // for a picture.
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : fileName.substr(dot);
}

void InitializeDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG); });
}

std::uint32_t Big16(std::string_view bytes, std::size_t at) {
    // Going through unsigned char keeps bytes from 0x80 up from turning negative where char is
    // signed. Nothing is checked here: the caller must know that at + 1 is inside `bytes`.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8 |
           static_cast<unsigned char>(bytes[at + 1]);
}

std::uint32_t Big32(std::string_view bytes, std::size_t at) { return Big16(bytes, at) << 16 | Big16(bytes, at + 2); }

PictureHeader ReadPngHeader(std::string_view bytes) {
    PictureHeader header;
    header.Format = PictureFormat::Png;
    // Signature, then the IHDR chunk: length 13, type, width and height as 32-bit big-endian.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
        header.Problem = "is a PNG picture without its header (IHDR)";
        header.CutOff = bytes.size() < 24;
        return header;
    }
    header.Width = Big32(bytes, 16);
    header.Height = Big32(bytes, 20);
    // The format allows 2^31 - 1 at most.
    if (header.Width == 0 || header.Height == 0 || header.Width > 0x7FFFFFFFu || header.Height > 0x7FFFFFFFu) {
        header.Problem = "has a PNG header with an impossible size (" + SizeText(header.Width, header.Height) + ")";
        return header;
    }
    header.Ok = true;
    return header;
}

// The colour model libjpeg decodes a frame of `components` in: four are CMYK unless the Adobe
// segment's transform says YCCK (2); three are colour (YCbCr, or RGB), one is grey.
ColourModel ColourModelOf(unsigned components, int adobeTransform) {
    switch (components) {
        case 1:
            return ColourModel::Grey;
        case 3:
            return ColourModel::Colour;
        case 4:
            return adobeTransform == 2 ? ColourModel::Ycck : ColourModel::Cmyk;
        default:
            return ColourModel::Unknown;
    }
}

// Walks the segments up to the first start-of-frame, which carries the size and the number of
// components; an Adobe segment (APP14) on the way carries the colour transform.
PictureHeader ReadJpegHeader(std::string_view bytes) {
    PictureHeader header;
    header.Format = PictureFormat::Jpeg;
    int adobeTransform = -1;
    std::size_t at = 2;
    for (;;) {
        if (at >= bytes.size()) break;
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            header.Problem = "is a damaged JPEG picture (its header is not a sequence of segments)";
            return header;
        }
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) ++at;  // fill bytes
        if (at >= bytes.size()) break;
        const auto marker = static_cast<unsigned char>(bytes[at++]);
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) {
            header.Problem = "is a JPEG picture without a frame header (its size)";
            return header;
        }
        if (at + 2 > bytes.size()) break;
        const std::uint32_t length = Big16(bytes, at);
        if (length < 2) {
            header.Problem = "is a damaged JPEG picture (a segment of length " + std::to_string(length) + ")";
            return header;
        }
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Length (2), precision (1), height (2), width (2), components (1).
            if (at + 8 > bytes.size()) break;
            header.Height = Big16(bytes, at + 3);
            header.Width = Big16(bytes, at + 5);
            if (header.Width == 0 || header.Height == 0) {
                header.Problem =
                    "has a JPEG header with an impossible size (" + SizeText(header.Width, header.Height) + ")";
                return header;
            }
            header.Colours = ColourModelOf(static_cast<unsigned char>(bytes[at + 7]), adobeTransform);
            header.Ok = true;
            return header;
        }
        // "Adobe", version (2), flags (2 + 2), transform (1), after the length.
        if (marker == 0xEE && length >= 14 && at + 14 <= bytes.size() && bytes.substr(at + 2, 5) == "Adobe")
            adobeTransform = static_cast<unsigned char>(bytes[at + 13]);
        at += length;
    }
    header.Problem = "is a cut-off JPEG picture (it ends inside its header)";
    header.CutOff = true;
    return header;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Straight RGBA8 pixels, `Pitch` bytes a row.
struct RgbaView {
    const std::uint8_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Pitch = 0;
};

// Over white: what a light card shows of a pixel.
std::uint8_t OverWhite(unsigned channel, unsigned alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 255 * (255 - alpha)) / 255);
}

PictureLook MeasureLook(const RgbaView& rgba) {
    PictureLook look;
    if (!rgba.Pixels || rgba.Width <= 0 || rgba.Height <= 0) return look;
    // The most common colour, to 16 levels a channel, then its mean: the colour most pixels look
    // like, wherever the level boundaries fall.
    std::vector<std::uint32_t> buckets(16 * 16 * 16, 0);
    std::uint64_t transparent = 0;
    auto forEachPixel = [&rgba](auto&& visit) {
        for (int y = 0; y < rgba.Height; ++y) {
            const std::uint8_t* row = rgba.Pixels + static_cast<std::ptrdiff_t>(y) * rgba.Pitch;
            for (int x = 0; x < rgba.Width; ++x) {
                const std::uint8_t* p = row + x * 4;
                visit(OverWhite(p[0], p[3]), OverWhite(p[1], p[3]), OverWhite(p[2], p[3]), p[3]);
            }
        }
    };
    forEachPixel([&](unsigned r, unsigned g, unsigned b, unsigned alpha) {
        if (alpha < 128) ++transparent;
        ++buckets[(r >> 4) << 8 | (g >> 4) << 4 | b >> 4];
    });
    const auto dominant = static_cast<unsigned>(std::max_element(buckets.begin(), buckets.end()) - buckets.begin());
    std::uint64_t sum[3] = {0, 0, 0};
    std::uint64_t inBucket = 0;
    forEachPixel([&](unsigned r, unsigned g, unsigned b, unsigned) {
        if (((r >> 4) << 8 | (g >> 4) << 4 | b >> 4) != dominant) return;
        sum[0] += r, sum[1] += g, sum[2] += b, ++inBucket;
    });
    const int mean[3] = {static_cast<int>(sum[0] / inBucket), static_cast<int>(sum[1] / inBucket),
                         static_cast<int>(sum[2] / inBucket)};
    constexpr int Near = 24;  // levels of a channel that still look like the same colour
    std::uint64_t alike = 0;
    forEachPixel([&](int r, int g, int b, unsigned) {
        if (std::abs(r - mean[0]) <= Near && std::abs(g - mean[1]) <= Near && std::abs(b - mean[2]) <= Near) ++alike;
    });
    const double total = static_cast<double>(rgba.Width) * rgba.Height;
    look.Transparent = static_cast<double>(transparent) / total;
    look.DominantColour = static_cast<double>(alike) / total;
    return look;
}

// FNV-1a over the size and the pixels.
std::uint64_t HashPixels(const RgbaView& rgba) {
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (int value : {rgba.Width, rgba.Height})
        for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(value >> shift));
    for (int y = 0; y < rgba.Height; ++y) {
        const std::uint8_t* row = rgba.Pixels + static_cast<std::ptrdiff_t>(y) * rgba.Pitch;
        for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(rgba.Width) * 4; ++i) add(row[i]);
    }
    return hash;
}

// The picture scaled down to `width` × `height` by averaging the source area each target pixel
// covers (colours weighted by their opacity, so that a transparent pixel's colour does not bleed
// into its neighbours): a downscale that keeps edges as sharp as the target allows. Integer
// arithmetic throughout, so that every build of the builder writes the same pixels.
std::vector<std::uint8_t> ScaleDown(const RgbaView& rgba, int width, int height) {
    // One axis at a time, in units where a source pixel is `to` long and a target pixel `from`:
    // the overlaps are whole numbers, and a target pixel's weights add up to `from`.
    struct Span {
        int First = 0;
        std::vector<std::uint32_t> Weights;
    };
    auto spans = [](int from, int to) {
        std::vector<Span> result(static_cast<std::size_t>(to));
        for (int i = 0; i < to; ++i) {
            const std::int64_t begin = static_cast<std::int64_t>(i) * from;
            const std::int64_t end = begin + from;
            Span& span = result[static_cast<std::size_t>(i)];
            span.First = static_cast<int>(begin / to);
            for (std::int64_t at = span.First; at * to < end; ++at)
                span.Weights.push_back(
                    static_cast<std::uint32_t>(std::min(end, (at + 1) * to) - std::max(begin, at * to)));
        }
        return result;
    };
    const std::vector<Span> across = spans(rgba.Width, width);
    const std::vector<Span> down = spans(rgba.Height, height);
    // Rows first: the premultiplied sums of each source row at the target's width, each at most
    // 255 × 255 × the source width (a 4096-pixel-high picture keeps 64 MiB of them).
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(rgba.Height) * static_cast<std::size_t>(width) * 4, 0);
    for (int y = 0; y < rgba.Height; ++y) {
        const std::uint8_t* row = rgba.Pixels + static_cast<std::ptrdiff_t>(y) * rgba.Pitch;
        std::uint32_t* out = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const Span& span = across[static_cast<std::size_t>(x)];
            std::uint32_t* pixel = out + static_cast<std::size_t>(x) * 4;
            for (std::size_t k = 0; k < span.Weights.size(); ++k) {
                const std::uint8_t* p = row + (span.First + static_cast<int>(k)) * 4;
                const std::uint32_t alpha = p[3] * span.Weights[k];
                pixel[0] += p[0] * alpha, pixel[1] += p[1] * alpha, pixel[2] += p[2] * alpha, pixel[3] += alpha;
            }
        }
    }
    const auto area = static_cast<std::uint64_t>(rgba.Width) * static_cast<std::uint64_t>(rgba.Height);
    auto rounded = [](std::uint64_t value, std::uint64_t by) { return (value + by / 2) / by; };
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        const Span& span = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < span.Weights.size(); ++k) {
                const std::uint32_t* p =
                    rows.data() + (static_cast<std::size_t>(span.First) + k) * static_cast<std::size_t>(width) * 4 +
                    static_cast<std::size_t>(x) * 4;
                for (int c = 0; c < 4; ++c) sum[c] += static_cast<std::uint64_t>(p[c]) * span.Weights[k];
            }
            std::uint8_t* out =
                scaled.data() +
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
            // The weights of a target pixel add up to the source's area (width × height).
            out[3] = static_cast<std::uint8_t>(rounded(sum[3], area));
            for (int c = 0; c < 3; ++c) out[c] = sum[3] > 0 ? static_cast<std::uint8_t>(rounded(sum[c], sum[3])) : 0;
        }
    }
    return scaled;
}

bool AllOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// libpng's simplified writing, RGB when every pixel is opaque: the same pixels give the same bytes.
std::string EncodePng(const std::vector<std::uint8_t>& rgba, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    const bool opaque = AllOpaque(rgba);
    std::vector<std::uint8_t> rgb;
    if (opaque) {
        rgb.reserve(rgba.size() / 4 * 3);
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    const void* pixels = opaque ? rgb.data() : rgba.data();
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr)) return {};
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr)) return {};
    bytes.resize(size);
    return bytes;
}

// The app's JPEG library, at a quality that keeps a downscaled photo's detail.
std::string EncodeJpeg(const std::vector<std::uint8_t>& rgba, int width, int height) {
    constexpr int Quality = 90;
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) return {};
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = OverWhite(from[x * 4 + c], from[x * 4 + 3]);
    }
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return {};
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    if (IMG_SaveJPG_RW(surface.get(), stream, 1, Quality) != 0) return {};
    return bytes;
}

// A decoded picture in straight RGBA8, or why it did not decode.
struct DecodedPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;  // when the pixels were asked for
    std::string Problem;             // the decoder's reason, when it failed
    std::string Warning;             // the decoder's first warning

    RgbaView View() const {
        return {Rgba.empty() ? nullptr : Rgba.data(), Width, Height, static_cast<std::ptrdiff_t>(Width) * 4};
    }
};

// libpng's own reading into RGBA: its simplified interface keeps the first warning (an
// ancillary chunk's bad checksum, a known-bad colour profile) instead of printing it, so that it
// can be reported with the file.
DecodedPicture DecodePng(std::string_view bytes) {
    DecodedPicture decoded;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    struct Release {
        png_image& Image;
        ~Release() { png_image_free(&Image); }
    } release{image};
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        image.format = PNG_FORMAT_RGBA;
        decoded.Width = static_cast<int>(image.width);
        decoded.Height = static_cast<int>(image.height);
        decoded.Rgba.resize(PNG_IMAGE_SIZE(image));
        if (png_image_finish_read(&image, nullptr, decoded.Rgba.data(), 0, nullptr)) {
            if (image.warning_or_error & PNG_IMAGE_WARNING) decoded.Warning = image.message;
            return decoded;
        }
    }
    decoded.Problem = image.message[0] ? image.message : "libpng refused it";
    decoded.Rgba.clear();
    return decoded;
}

// The app's own JPEG decoder; the pixels are converted to RGBA only when `pixels` asks for them.
DecodedPicture DecodeJpeg(std::string_view bytes, bool pixels) {
    DecodedPicture decoded;
    InitializeDecoders();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(stream ? IMG_LoadTyped_RW(stream, 1, "JPG") : nullptr);
    if (!surface) {
        decoded.Problem = IMG_GetError();
        return decoded;
    }
    decoded.Width = surface->w;
    decoded.Height = surface->h;
    if (!pixels) return decoded;
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return decoded;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    decoded.Rgba.resize(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(decoded.Rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba.get());
    return decoded;
}

}  // namespace

bool HasPictureExtension(std::string_view fileName) {
    std::string extension = Lower(Extension(fileName));
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

std::string_view PictureStem(std::string_view fileName) {
    if (!HasPictureExtension(fileName)) return fileName;
    return fileName.substr(0, fileName.size() - Extension(fileName).size());
}

const char* KeyExtension(PictureFormat format) { return format == PictureFormat::Png ? ".png" : ".jpg"; }

PictureFormat FormatOfExtension(std::string_view fileName) {
    // Every extension but ".png" comes out as JPEG, which is why the name must have passed
    // HasPictureExtension.
    return Lower(Extension(fileName)) == ".png" ? PictureFormat::Png : PictureFormat::Jpeg;
}

std::string SizeText(long long width, long long height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

PictureHeader ReadPictureHeader(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return ReadPngHeader(bytes);
    // The third byte already belongs to the next marker, where ReadJpegHeader starts its walk.
    if (bytes.starts_with("\xFF\xD8\xFF")) return ReadJpegHeader(bytes);
    PictureHeader header;
    header.Problem = "is not a PNG or JPEG picture";
    return header;
}

PictureCheck CheckPictureBytes(std::string_view bytes, int maxSide, LookAnalysis look, PictureBox box) {
    PictureCheck check;
    const PictureHeader header = ReadPictureHeader(bytes);
    check.Format = header.Format;
    if (!header.Ok) {
        check.Problem = header.Problem;
        return check;
    }
    check.Width = static_cast<int>(header.Width);
    check.Height = static_cast<int>(header.Height);
    const auto limit = static_cast<std::uint32_t>(std::max(maxSide, 1));
    if (header.Width > limit || header.Height > limit) {
        check.Problem =
            "is " + SizeText(header.Width, header.Height) + " pixels, over the limit of " + SizeText(limit, limit);
        check.OverLimit = true;
        return check;
    }
    if (header.Colours == ColourModel::Cmyk || header.Colours == ColourModel::Ycck) {
        check.Problem = std::string("is a JPEG picture in the ") +
                        (header.Colours == ColourModel::Cmyk ? "CMYK" : "YCCK (CMYK)") +
                        " colour model, which is made for print: the app would show its colours wrong. Save it "
                        "again as an RGB JPEG or as a PNG";
        return check;
    }
    if (check.Format == PictureFormat::Jpeg) {
        // The JPEG decoder fills a cut-off picture with grey and calls it a success, so the
        // end-of-image marker is looked for at the very end (a few bytes of padding allowed).
        std::size_t end = bytes.rfind("\xFF\xD9");
        if (end == std::string::npos || bytes.size() - end > 64) {
            check.Problem = "is a cut-off JPEG picture (it has no end-of-image marker)";
            return check;
        }
    }
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        check.Problem = "is too large a picture file to decode";
        return check;
    }

    DecodedPicture decoded =
        check.Format == PictureFormat::Png ? DecodePng(bytes) : DecodeJpeg(bytes, look == LookAnalysis::Measure);
    check.DecoderWarning = std::move(decoded.Warning);
    if (!decoded.Problem.empty()) {
        check.Problem = std::string("cannot be decoded as ") + (check.Format == PictureFormat::Png ? "PNG" : "JPEG") +
                        ": " + decoded.Problem;
        return check;
    }
    if (decoded.Width != check.Width || decoded.Height != check.Height) {
        check.Problem = "decodes to " + SizeText(decoded.Width, decoded.Height) + " pixels, not the " +
                        SizeText(check.Width, check.Height) + " of its header";
        return check;
    }
    if (look == LookAnalysis::Measure && !decoded.Rgba.empty()) {
        check.Look = MeasureLook(decoded.View());
        check.PixelHash = HashPixels(decoded.View());
        const double scale = box.Width > 0 && box.Height > 0
                                 ? std::min({1.0, static_cast<double>(box.Width) / check.Width,
                                             static_cast<double>(box.Height) / check.Height})
                                 : 1.0;
        if (scale < 1) {
            check.ScaledWidth = std::max(1, static_cast<int>(std::lround(check.Width * scale)));
            check.ScaledHeight = std::max(1, static_cast<int>(std::lround(check.Height * scale)));
            const std::vector<std::uint8_t> scaled = ScaleDown(decoded.View(), check.ScaledWidth, check.ScaledHeight);
            check.Scaled = check.Format == PictureFormat::Png
                               ? EncodePng(scaled, check.ScaledWidth, check.ScaledHeight)
                               : EncodeJpeg(scaled, check.ScaledWidth, check.ScaledHeight);
            if (check.Scaled.empty()) {
                check.Problem = std::string("cannot be scaled down to ") +
                                SizeText(check.ScaledWidth, check.ScaledHeight) + ": " +
                                (check.Format == PictureFormat::Png ? "libpng" : IMG_GetError());
                return check;
            }
        }
    }
    check.Ok = true;
    return check;
}

PictureCheck ReadAndCheckPicture(int descriptor, std::uintmax_t size, std::string& bytes, int maxSide,
                                 std::uintmax_t maxBytes, LookAnalysis look, PictureBox box) {
    bytes.clear();
    FileBytes read;
    auto unread = [&read] {
        PictureCheck check;
        check.Problem =
            read.TooLarge ? "is too large a picture file: " + read.Reason : "cannot be read: " + read.Reason;
        return check;
    };
    // The start first: a file whose header is damaged or claims too many pixels costs no more.
    if (size <= maxBytes) {
        const auto start = static_cast<std::size_t>(std::min<std::uintmax_t>(size, PictureHeadBytes));
        if (!ReadUpTo(descriptor, read.Bytes, start, read.Reason)) return unread();
        const PictureHeader header = ReadPictureHeader(read.Bytes);
        const auto limit = static_cast<std::uint32_t>(std::max(maxSide, 1));
        if (read.Bytes.size() < size && !header.CutOff && (!header.Ok || header.Width > limit || header.Height > limit))
            return CheckPictureBytes(read.Bytes, maxSide, look);
    }
    // A file over maxBytes is refused here without being read.
    ReadRest(descriptor, size, maxBytes, read);
    if (!read.Ok) return unread();
    PictureCheck check = CheckPictureBytes(read.Bytes, maxSide, look, box);
    if (check.Ok) bytes = std::move(read.Bytes);
    return check;
}

PictureCheck CheckPicture(const std::filesystem::path& file, int maxSide, std::uintmax_t maxBytes, LookAnalysis look) {
    PictureCheck check;
    FileDescriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!descriptor || ::fstat(descriptor.Get(), &info) != 0) {
        check.Problem = "cannot be read: " + std::string(std::strerror(errno));
        return check;
    }
    if (!S_ISREG(info.st_mode)) {
        check.Problem = "cannot be read: not a regular file";
        return check;
    }
    std::string bytes;
    return ReadAndCheckPicture(descriptor.Get(), static_cast<std::uintmax_t>(info.st_size), bytes, maxSide, maxBytes,
                               look);
}

}  // namespace catalog

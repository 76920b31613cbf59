#include "Pictures.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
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
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : fileName.substr(dot);
}

void InitializeDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_JPG); });
}

std::uint32_t Big16(std::string_view bytes, std::size_t at) {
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

PictureLook MeasureLook(const RgbaView& rgba) {
    PictureLook look;
    if (!rgba.Pixels || rgba.Width <= 0 || rgba.Height <= 0) return look;
    std::vector<std::uint32_t> buckets(16 * 16 * 16, 0);
    std::uint64_t transparent = 0;
    for (int y = 0; y < rgba.Height; ++y) {
        const std::uint8_t* row = rgba.Pixels + static_cast<std::ptrdiff_t>(y) * rgba.Pitch;
        for (int x = 0; x < rgba.Width; ++x) {
            const std::uint8_t* p = row + x * 4;
            const unsigned alpha = p[3];
            if (alpha < 128) ++transparent;
            // Over white: what a light card shows.
            auto over = [&](unsigned channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
            ++buckets[(over(p[0]) >> 4) << 8 | (over(p[1]) >> 4) << 4 | over(p[2]) >> 4];
        }
    }
    const double total = static_cast<double>(rgba.Width) * rgba.Height;
    look.Transparent = static_cast<double>(transparent) / total;
    look.DominantColour = *std::max_element(buckets.begin(), buckets.end()) / total;
    return look;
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
    return Lower(Extension(fileName)) == ".png" ? PictureFormat::Png : PictureFormat::Jpeg;
}

std::string SizeText(long long width, long long height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

PictureHeader ReadPictureHeader(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return ReadPngHeader(bytes);
    if (bytes.starts_with("\xFF\xD8\xFF")) return ReadJpegHeader(bytes);
    PictureHeader header;
    header.Problem = "is not a PNG or JPEG picture";
    return header;
}

PictureCheck CheckPictureBytes(std::string_view bytes, int maxSide, LookAnalysis look) {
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
    if (look == LookAnalysis::Measure) check.Look = MeasureLook(decoded.View());
    check.Ok = true;
    return check;
}

PictureCheck ReadAndCheckPicture(int descriptor, std::uintmax_t size, std::string& bytes, int maxSide,
                                 std::uintmax_t maxBytes, LookAnalysis look) {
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
    PictureCheck check = CheckPictureBytes(read.Bytes, maxSide, look);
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

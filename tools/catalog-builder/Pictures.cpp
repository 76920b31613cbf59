/*
 * Decides whether a file is a PNG or JPEG picture that can be shown, and how it would look on a
 * light page. CheckPicture runs the steps from cheap to costly: read the file under a byte limit,
 * parse the header, compare its size with the pixel limit, look for a JPEG's end, then decode. The
 * first step that fails sets Problem and ends the check, so later steps can rely on what earlier
 * ones established. The measuring of the look comes last, on the decoded surface.
 */
#include "Pictures.h"

#include <SDL_image.h>

#include <algorithm>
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
    // If several threads check their first picture at once, one initializes the decoders and the
    // others wait for it.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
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
        return header;
    }
    // 8 bytes of signature, 4 of length and 4 of type come before the width, hence 16. The bytes
    // 00 00 02 80 there mean 640.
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

// Walks the segments up to the first start-of-frame, which carries the size.
PictureHeader ReadJpegHeader(std::string_view bytes) {
    PictureHeader header;
    header.Format = PictureFormat::Jpeg;
    // Skips the start-of-image marker FF D8, which ReadPictureHeader has already matched.
    std::size_t at = 2;
    // Each `break` means that the bytes ran out and leads to the cut-off message at the end;
    // damage of another kind returns its own message. Every round moves `at` forward, so the walk
    // ends.
    for (;;) {
        if (at >= bytes.size()) break;
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            header.Problem = "is a damaged JPEG picture (its header is not a sequence of segments)";
            return header;
        }
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) ++at;  // fill bytes
        if (at >= bytes.size()) break;
        const auto marker = static_cast<unsigned char>(bytes[at++]);
        // These markers stand alone. Reading a length after them would take the next marker for a
        // number.
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // At the end of the image or the start of its compressed data there are no more header
        // segments to walk.
        if (marker == 0xD9 || marker == 0xDA) {
            header.Problem = "is a JPEG picture without a frame header (its size)";
            return header;
        }
        if (at + 2 > bytes.size()) break;
        // `at` stays on the length field. The length counts its own two bytes, so less than 2 is
        // impossible, and adding it to `at` lands on the next marker.
        const std::uint32_t length = Big16(bytes, at);
        if (length < 2) {
            header.Problem = "is a damaged JPEG picture (a segment of length " + std::to_string(length) + ")";
            return header;
        }
        // C4, C8 and CC lie in the same range but are not frames: Huffman tables, a reserved code
        // and arithmetic coding settings.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 7 > bytes.size()) break;
            // The length takes two bytes and the sample precision one, then height comes before
            // width. 01 68 02 80 means 360 high and 640 wide.
            header.Height = Big16(bytes, at + 3);
            header.Width = Big16(bytes, at + 5);
            if (header.Width == 0 || header.Height == 0) {
                header.Problem =
                    "has a JPEG header with an impossible size (" + SizeText(header.Width, header.Height) + ")";
                return header;
            }
            header.Ok = true;
            return header;
        }
        // A length that points past the end is caught at the top of the loop as a cut-off picture.
        at += length;
    }
    header.Problem = "is a cut-off JPEG picture (it ends inside its header)";
    return header;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

PictureLook MeasureLook(SDL_Surface* decoded) {
    PictureLook look;
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on every platform, so p[3] below
    // is the alpha. If converting or locking fails, the look keeps its zeros and the picture still
    // passes.
    std::unique_ptr<SDL_Surface, SurfaceFree> rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return look;
    // One counter for each colour at 16 levels per channel, 4096 in all.
    std::vector<std::uint32_t> buckets(16 * 16 * 16, 0);
    std::uint64_t transparent = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows may be padded, so they are stepped by pitch and not by width times 4.
        const Uint8* row = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            const unsigned alpha = p[3];
            if (alpha < 128) ++transparent;
            // Over white: what a light card shows.
            auto over = [&](unsigned channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
            // The top four bits of each channel form the index: opaque 255, 128, 0 gives 15, 8, 0
            // and so bucket 3968. A fully transparent pixel blends to white and lands in the last
            // bucket, 4095, whatever its stored colour.
            ++buckets[(over(p[0]) >> 4) << 8 | (over(p[1]) >> 4) << 4 | over(p[2]) >> 4];
        }
    }
    SDL_UnlockSurface(rgba.get());
    // Not zero, because CheckPicture has refused empty sizes and compared the decoded size with
    // the header's.
    const double total = static_cast<double>(rgba->w) * rgba->h;
    look.Transparent = static_cast<double>(transparent) / total;
    look.DominantColour = *std::max_element(buckets.begin(), buckets.end()) / total;
    return look;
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

PictureCheck CheckPicture(const std::filesystem::path& file, int maxSide, std::uintmax_t maxBytes, LookAnalysis look) {
    PictureCheck check;
    FileBytes read = ReadFileBytes(file, maxBytes);
    if (!read.Ok) {
        check.Problem =
            read.TooLarge ? "is too large a picture file: " + read.Reason : "cannot be read: " + read.Reason;
        return check;
    }
    const std::string& bytes = read.Bytes;
    const PictureHeader header = ReadPictureHeader(bytes);
    check.Format = header.Format;
    if (!header.Ok) {
        check.Problem = header.Problem;
        return check;
    }
    // The casts lose nothing: ReadPngHeader refuses sides above 2^31 - 1, and a JPEG side has 16
    // bits.
    check.Width = static_cast<int>(header.Width);
    check.Height = static_cast<int>(header.Height);
    // Raised to 1 before the cast, since a negative limit would become a huge unsigned one and
    // refuse nothing.
    const auto limit = static_cast<std::uint32_t>(std::max(maxSide, 1));
    if (header.Width > limit || header.Height > limit) {
        check.Problem =
            "is " + SizeText(header.Width, header.Height) + " pixels, over the limit of " + SizeText(limit, limit);
        check.OverLimit = true;
        return check;
    }
    if (check.Format == PictureFormat::Jpeg) {
        // The JPEG decoder fills a cut-off picture with grey and calls it a success, so the
        // end-of-image marker is looked for at the very end (a few bytes of padding allowed).
        std::size_t end = bytes.rfind("\xFF\xD9");
        // The distance is counted from the start of the marker, so a file that ends right after it
        // gives 2, and up to 62 bytes may follow.
        if (end == std::string::npos || bytes.size() - end > 64) {
            check.Problem = "is a cut-off JPEG picture (it has no end-of-image marker)";
            return check;
        }
    }

    InitializeDecoders();
    // The stream reads straight from `bytes` without a copy, so `read` has to live until the
    // decoding is done.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image free the stream, also when decoding fails. The decoder is chosen by
    // the content's format, so a JPEG named ".png" is still decoded as a JPEG.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        stream ? IMG_LoadTyped_RW(stream, 1, check.Format == PictureFormat::Png ? "PNG" : "JPG") : nullptr);
    if (!surface) {
        check.Problem = std::string("cannot be decoded as ") + (check.Format == PictureFormat::Png ? "PNG" : "JPEG") +
                        ": " + IMG_GetError();
        return check;
    }
    // From here on Width and Height are those of the decoded pixels, not just the header's claim.
    if (surface->w != check.Width || surface->h != check.Height) {
        check.Problem = "decodes to " + SizeText(surface->w, surface->h) + " pixels, not the " +
                        SizeText(check.Width, check.Height) + " of its header";
        return check;
    }
    if (look == LookAnalysis::Measure) check.Look = MeasureLook(surface.get());
    check.Ok = true;
    return check;
}

}  // namespace catalog

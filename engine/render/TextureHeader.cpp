#include "engine/render/TextureHeader.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint16_t BigEndian16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

constexpr unsigned char PngHeaderSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

TextureHeaderScan HeaderIncomplete() { return {std::nullopt, true}; }
TextureHeaderScan NoHeader() { return {}; }

TextureHeaderScan ScanPng(const unsigned char* data, size_t size) {
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    if (size < 24) return HeaderIncomplete();
    if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return NoHeader();
    const uint32_t width = BigEndian32(data + 16);
    const uint32_t height = BigEndian32(data + 20);
    // PNG allows 1..2^31-1 on each side.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return NoHeader();
    return {TextureHeader{PictureFormat::Png, static_cast<int>(width), static_cast<int>(height)}, false};
}

bool IsStartOfFrame(unsigned char marker) {
    // C4 (DHT), C8 (JPG) and CC (DAC) share the range but are not frames.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

TextureHeaderScan ScanJpeg(const unsigned char* data, size_t size) {
    size_t at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xff) return NoHeader();
        // Any number of fill bytes may precede a marker.
        while (at + 1 < size && data[at + 1] == 0xff) ++at;
        if (at + 1 >= size) return HeaderIncomplete();
        const unsigned char marker = data[at + 1];
        at += 2;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // TEM, RSTn: no length
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || marker == 0x00) return NoHeader();
        if (at + 2 > size) return HeaderIncomplete();
        const uint16_t length = BigEndian16(data + at);
        if (length < 2) return NoHeader();
        if (IsStartOfFrame(marker)) {
            // Length (2), precision (1), height (2), width (2), components (1).
            if (length < 8) return NoHeader();
            if (at + 8 > size) return HeaderIncomplete();
            const int height = BigEndian16(data + at + 3);
            const int width = BigEndian16(data + at + 5);
            // A height of 0 means "given later by a DNL marker"; no decoder we use accepts it.
            if (width == 0 || height == 0) return NoHeader();
            return {TextureHeader{PictureFormat::Jpeg, width, height, data[at + 7]}, false};
        }
        at += length;
    }
    return HeaderIncomplete();
}

}  // namespace

TextureHeaderScan TextureHeader::Scan(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // Bytes too few to tell the format are incomplete while they begin like one of the two.
    if (size == 0) return HeaderIncomplete();
    if (std::memcmp(data, PngHeaderSignature, std::min(size, sizeof PngHeaderSignature)) == 0) {
        if (size < sizeof PngHeaderSignature) return HeaderIncomplete();
        return ScanPng(data, size);
    }
    static constexpr unsigned char StartOfImage[2] = {0xff, 0xd8};
    if (std::memcmp(data, StartOfImage, std::min<size_t>(size, 2)) == 0) {
        if (size < 2) return HeaderIncomplete();
        return ScanJpeg(data, size);
    }
    return NoHeader();
}

std::optional<TextureHeader> TextureHeader::Read(std::string_view bytes) { return Scan(bytes).Header; }

PictureTooLarge::PictureTooLarge(const std::string& file, const TextureHeader& header, const TexturePixelLimit& limit)
    : ArgumentException(fmt::format("Picture '{}' is {} x {} pixels, over the limit of {} x {}", file, header.Width,
                                    header.Height, limit.MaxWidth, limit.MaxHeight)),
      _width(header.Width),
      _height(header.Height) {}

}  // namespace engine

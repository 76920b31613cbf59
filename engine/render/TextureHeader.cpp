#include "engine/render/TextureHeader.h"

#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

uint16_t BigEndian16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

std::optional<TextureHeader> ReadPng(const unsigned char* data, size_t size) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    if (size < 24 || std::memcmp(data, Signature, 8) != 0) return std::nullopt;
    if (BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return std::nullopt;
    const uint32_t width = BigEndian32(data + 16);
    const uint32_t height = BigEndian32(data + 20);
    // PNG allows 1..2^31-1 on each side.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return TextureHeader{PictureFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

bool IsStartOfFrame(unsigned char marker) {
    // C4 (DHT), C8 (JPG) and CC (DAC) share the range but are not frames.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<TextureHeader> ReadJpeg(const unsigned char* data, size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return std::nullopt;
    size_t at = 2;
    while (at + 1 < size) {
        if (data[at] != 0xff) return std::nullopt;
        // Any number of fill bytes may precede a marker.
        while (at + 1 < size && data[at + 1] == 0xff) ++at;
        if (at + 1 >= size) return std::nullopt;
        const unsigned char marker = data[at + 1];
        at += 2;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // TEM, RSTn: no length
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || marker == 0x00) return std::nullopt;
        if (at + 2 > size) return std::nullopt;
        const uint16_t length = BigEndian16(data + at);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            // Length (2), precision (1), height (2), width (2).
            if (length < 7 || at + 7 > size) return std::nullopt;
            const int height = BigEndian16(data + at + 3);
            const int width = BigEndian16(data + at + 5);
            // A height of 0 means "given later by a DNL marker"; no decoder we use accepts it.
            if (width == 0 || height == 0) return std::nullopt;
            return TextureHeader{PictureFormat::Jpeg, width, height};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TextureHeader> TextureHeader::Read(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (auto png = ReadPng(data, bytes.size())) return png;
    return ReadJpeg(data, bytes.size());
}

PictureTooLarge::PictureTooLarge(const std::string& file, const TextureHeader& header, const TexturePixelLimit& limit)
    : ArgumentException(fmt::format("Picture '{}' is {} x {} pixels, over the limit of {} x {}", file, header.Width,
                                    header.Height, limit.MaxWidth, limit.MaxHeight)),
      _width(header.Width),
      _height(header.Height) {}

}  // namespace engine

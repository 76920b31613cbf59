// Picture headers: any bytes give no header or a positive size of the format the bytes start
// with, never both a header and "read on"; the reader stays inside the bytes (AddressSanitizer
// watches).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/render/TextureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so that a read one past the end is caught.
    std::unique_ptr<char[]> bytes(new char[size ? size : 1]);
    if (size) std::memcpy(bytes.get(), data, size);
    const auto scan = engine::TextureHeader::Scan(std::string_view(bytes.get(), size));
    const auto& header = scan.Header;
    if (header && scan.Incomplete) std::abort();
    if (!header) return 0;
    if (header->Width <= 0 || header->Height <= 0) std::abort();
    const bool png = size >= 8 && std::memcmp(bytes.get(), "\x89PNG", 4) == 0;
    const bool jpeg =
        size >= 2 && static_cast<unsigned char>(bytes[0]) == 0xff && static_cast<unsigned char>(bytes[1]) == 0xd8;
    if (header->Format == engine::PictureFormat::Png ? !png : !jpeg) std::abort();
    if (header->Format == engine::PictureFormat::Jpeg && (header->Width > 65535 || header->Height > 65535))
        std::abort();
    (void)engine::TexturePixelLimit::Default().Allows(*header);
    return 0;
}

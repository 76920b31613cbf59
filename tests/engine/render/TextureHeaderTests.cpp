// The picture header reader and the decoder's pixel limit: a picture is sized from its first
// bytes, and one over the limit is refused before a single pixel is reserved.

#include <fcntl.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Texture.h"
#include "engine/render/TextureHeader.h"
#include "test/support/FileReads.h"
#include "test/support/TempDir.h"

namespace {

using engine::PictureFormat;
using engine::TextureHeader;

// The most significant byte comes first, as PNG and JPEG store their numbers. Each cast keeps the
// low eight bits of the shifted value, so 300 (0x0000012c) becomes 00 00 01 2c. The braces build
// the string byte by byte, so zero bytes stay in it.
std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string Be16(uint16_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

// Builds 33 bytes: signature 8, length 4, type 4, the 13 bytes the length announces (width 4,
// height 4, five more) and checksum 4. The checksum is a plain zero, so the sizes expected below
// hold only for a reader that does not verify it. Literals containing zero bytes carry an explicit
// length, or they would end at the first zero.
std::string PngHeader(uint32_t width, uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + Be32(0);
}

// SOI, then `before` (whole segments), then a start of frame `marker` of width x height.
std::string Jpeg(uint16_t width, uint16_t height, const std::string& before = {}, char marker = '\xc0') {
    // The segment length counts itself: 2, then precision 1, height 2, width 2 and the 10
    // component bytes make 17. Height is stored before width, the reverse of PNG, so swapping the
    // two here would swap the sizes in the tests.
    return std::string("\xff\xd8", 2) + before + std::string("\xff", 1) + marker + Be16(17) + '\x08' + Be16(height) +
           Be16(width) + std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
}

TEST(TextureHeaderTests, TheSizeComesFromThePngOrJpegHeaderAndAnythingElseHasNone) {
    const std::string app0 = std::string("\xff\xe0", 2) + Be16(6) + "JFIF";
    // Marker c4 lies in the same c0 to cf range as the frame markers. A reader that took the whole
    // range for frames would look for a size in this table.
    const std::string huffman = std::string("\xff\xc4", 2) + Be16(4) + std::string("\x00\x00", 2);
    // The cut PNG keeps 20 bytes, which end just after the width, so the height is missing. In the
    // progressive JPEG the restart marker d0 has no length field: a reader that skipped a length
    // after it would miss the frame.
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<TextureHeader> header;
    } cases[] = {
        {"png", PngHeader(300, 200), TextureHeader{PictureFormat::Png, 300, 200}},
        {"png bomb", PngHeader(60000, 60000), TextureHeader{PictureFormat::Png, 60000, 60000}},
        {"png cut inside IHDR", PngHeader(300, 200).substr(0, 20), std::nullopt},
        {"png of zero width", PngHeader(0, 200), std::nullopt},
        {"png side over 2^31-1", PngHeader(0x80000000u, 1), std::nullopt},
        {"png whose first chunk is not IHDR",
         std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IDAT" + Be32(1) + Be32(1), std::nullopt},
        {"baseline jpeg after APP0", Jpeg(640, 480, app0), TextureHeader{PictureFormat::Jpeg, 640, 480}},
        {"progressive jpeg after fill bytes and a restart marker",
         Jpeg(65535, 1, std::string("\xff\xff\xff\xd0", 4), '\xc2'), TextureHeader{PictureFormat::Jpeg, 65535, 1}},
        {"a Huffman table is not a frame", Jpeg(8, 8, huffman), TextureHeader{PictureFormat::Jpeg, 8, 8}},
        {"jpeg of zero height", Jpeg(640, 0), std::nullopt},
        {"jpeg whose segment runs past the end", std::string("\xff\xd8\xff\xe0", 4) + Be16(60000), std::nullopt},
        {"jpeg reaching its scan before a frame", std::string("\xff\xd8\xff\xda", 4) + Be16(8), std::nullopt},
        {"gif", std::string("GIF89a\x10\x00\x10\x00", 10), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto header = TextureHeader::Read(c.bytes);
        ASSERT_EQ(header.has_value(), c.header.has_value());
        // The assertion above has made both sides agree, so one test is enough before either
        // optional is dereferenced.
        if (!header) continue;
        EXPECT_EQ(header->Format, c.header->Format);
        EXPECT_EQ(header->Width, c.header->Width);
        EXPECT_EQ(header->Height, c.header->Height);
    }
}

TEST(TextureHeaderTests, ADecodeOverTheLimitIsRefusedFromTheHeaderAndOtherFormatsAreNotPictures) {
    // No IDAT chunk is present, so the refusal can only rest on the claimed size. At four bytes a
    // pixel, 60000 x 60000 would need 14.4 GB.
    const std::string bomb = PngHeader(60000, 60000) + Be32(0) + "IEND" + Be32(0xAE426082);
    // EXPECT_THROW checks only the type; catching by hand lets the width and the message be
    // checked as well.
    try {
        engine::Texture::DecodeMemory(bomb, "bomb.png");
        ADD_FAILURE() << "a 60000 x 60000 header was decoded";
    } catch (const engine::PictureTooLarge& e) {
        EXPECT_EQ(e.Width(), 60000);
        EXPECT_STREQ(e.what(), "Picture 'bomb.png' is 60000 x 60000 pixels, over the limit of 8192 x 8192");
    }
    // A limit given by the caller replaces the default of 8192 a side: 17 x 16 is tiny, yet too
    // large here.
    const engine::TexturePixelLimit small{16, 16, 16};
    EXPECT_THROW(engine::Texture::DecodeMemory(PngHeader(17, 16), "wide.png", small), engine::PictureTooLarge);
    // A BMP claims its size in a header of its own that no check reads: it is not decoded at all.
    const std::string bmp = std::string("BM", 2) + std::string(12, '\0') + std::string("\x28\x00\x00\x00", 4) +
                            std::string("\x60\xea\x00\x00\x60\xea\x00\x00", 8) + std::string(28, '\0');
    // The size bytes 60 ea 00 00 are little-endian 0xea60, which is 60000 again.
    EXPECT_THROW(engine::Texture::DecodeMemory(bmp, "huge.bmp"), engine::ArgumentException);
}

TEST(TextureHeaderTests, AFileOverTheLimitIsRefusedHavingReadItsStartAndNoMore) {
    test::TempDir dir;
    const std::string app0 = std::string("\xff\xe0", 2) + Be16(6) + "JFIF";
    struct Case {
        const char* name;
        std::string start;
    } cases[] = {
        {"huge.png", PngHeader(20000, 20000)},
        {"progressive.jpg", Jpeg(20000, 20000, app0, '\xc2')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 135 MB on disk (a sparse file: only its start is written).
        const std::filesystem::path file = dir.Write(c.name, c.start);
        std::filesystem::resize_file(file, 135'000'000);
        // Taken after the file is written and just before the decode, so the difference counts
        // only what the decode reads on this thread.
        uint64_t before = test::BytesReadByThisThread();
        EXPECT_THROW(engine::Texture::DecodeFile(file), engine::PictureTooLarge);
        // The bound is 1,048,576 bytes, under one percent of the file, so reading the whole file
        // before checking its size would fail here.
        EXPECT_LT(test::BytesReadByThisThread() - before, 1u << 20) << "DecodeFile";

        before = test::BytesReadByThisThread();
        EXPECT_THROW(engine::Texture::DecodeDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC), file.string()),
                     engine::PictureTooLarge);
        EXPECT_LT(test::BytesReadByThisThread() - before, 1u << 20) << "DecodeDescriptor (texture requests)";
    }
    // A file that is no picture at all costs no more than its start either.
    const std::filesystem::path text = dir.Write("notes.png", "not a picture");
    // The name ends in .png but the content has no picture signature. Searching the rest of the
    // file for one would break the bound below.
    std::filesystem::resize_file(text, 135'000'000);
    const uint64_t before = test::BytesReadByThisThread();
    EXPECT_THROW(engine::Texture::DecodeFile(text), engine::ArgumentException);
    EXPECT_LT(test::BytesReadByThisThread() - before, 1u << 20);
}

}  // namespace

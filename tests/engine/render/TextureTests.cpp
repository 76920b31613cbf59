/*
 * Encodes small pictures of known colours, decodes them through Texture and compares the size and
 * the pixels read back with PixelOf. The file pictures and the four-component ones share a grid of
 * 3 x 2 blocks, so a block's index gives both its colour and the centre to sample. The remaining
 * tests follow a texture through failures, asynchronous decoding, release and restore, and
 * creation on several threads. The asynchronous test needs the runtime of its fixture, whose
 * frames must run for a task to complete.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <thread>

#include "engine/core/Exceptions.h"
#include "test/engine/render/TexturePixels.h"
#include "test/support/FourComponentJpeg.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

using test::PixelOf;

namespace fs = std::filesystem;

// Writes a 48 x 32 picture of 16-pixel blocks: the top row red, green, blue; the bottom row
// white, black and a half-transparent red. Blocks keep JPEG's colour bleeding away from their
// centres.
fs::path WritePicture(const test::TempDir& dir, const std::string& name) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, so a four-byte copy
    // from the table is correct.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 32, 32, SDL_PIXELFORMAT_RGBA32);
    const uint8_t blocks[6][4] = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                                  {255, 255, 255, 255}, {0, 0, 0, 255},   {255, 0, 0, 128}};
    // Rows are stepped by the surface's pitch, which may be larger than 48 * 4. Pixel (40, 24)
    // picks block 1 * 3 + 2 = 5, the half-transparent red.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4,
                        blocks[(y / 16) * 3 + x / 16], 4);
    fs::path file = dir.Path() / name;
    int rc = name.ends_with(".png") ? IMG_SavePNG(surface, file.c_str()) : IMG_SaveJPG(surface, file.c_str(), 95);
    SDL_FreeSurface(surface);
    // An ASSERT cannot be used here, since it returns without a value and this function returns a
    // path.
    EXPECT_EQ(rc, 0) << IMG_GetError();
    return file;
}

TEST(TextureTest, DecodesPngExactlyAndJpegApproximatelyIntoStraightRgba) {
    test::TempDir dir;
    struct Case {
        const char* name;
        int tolerance;
    } cases[] = {{"picture.png", 0}, {"picture.jpg", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto texture = Texture::DecodeFile(WritePicture(dir, c.name));
        // PixelOf does not check its coordinates, so a wrong size must stop the test before any
        // pixel is read.
        ASSERT_EQ(texture->Width(), 48);
        ASSERT_EQ(texture->Height(), 32);
        EXPECT_EQ(texture->Source(), dir.Path() / c.name);
        // Only blocks that both formats can hold are compared here: JPEG has no alpha, so the
        // half-transparent block is checked for PNG alone.
        std::array<int, 4> expected[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        for (int i = 0; i < 4; ++i) {
            // Samples the block's centre: block 3 gives (0 * 16 + 8, 1 * 16 + 8), that is (8, 24).
            auto actual = PixelOf(*texture, (i % 3) * 16 + 8, (i / 3) * 16 + 8);
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(actual[ch], expected[i][ch], c.tolerance) << "pixel " << i;
        }
        if (c.tolerance == 0) {
            // Premultiplied storage would give a red of about 128 instead of 255.
            EXPECT_EQ(PixelOf(*texture, 40, 24), (std::array<int, 4>{255, 0, 0, 128})) << "alpha is kept straight";
        }
    }
}

// Print software writes JPEGs in CMYK or YCCK: they show in their true colours, not with red as
// blue and black as transparent.
TEST(TextureTest, JpegsInCmykAndYcckDecodeInTheirTrueColours) {
    const uint32_t blocks[6] = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff, 0x000000, 0xffff00};
    // One 0xRRGGBB entry per pixel, row by row, 48 * 32 = 1536 in all.
    std::vector<uint32_t> rgb;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) rgb.push_back(blocks[(y / 16) * 3 + x / 16]);
    for (test::JpegInks inks : {test::JpegInks::Cmyk, test::JpegInks::Ycck}) {
        SCOPED_TRACE(inks == test::JpegInks::Cmyk ? "CMYK" : "YCCK");
        auto texture = Texture::DecodeMemory(test::FourComponentJpeg(48, 32, rgb, inks), "print.jpg");
        ASSERT_EQ(texture->Width(), 48);
        ASSERT_EQ(texture->Height(), 32);
        for (int i = 0; i < 6; ++i) {
            const auto actual = PixelOf(*texture, (i % 3) * 16 + 8, (i / 3) * 16 + 8);
            // The shift binds tighter than the mask, so yellow 0xffff00 splits into 255, 255, 0.
            // Alpha is expected near 255, which makes a black block decoded as transparent fail.
            const std::array<int, 4> expected{static_cast<int>(blocks[i] >> 16),
                                              static_cast<int>(blocks[i] >> 8 & 0xff),
                                              static_cast<int>(blocks[i] & 0xff), 255};
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(actual[ch], expected[ch], 40) << "block " << i;
        }
    }
}

TEST(TextureTest, FailuresAreClassifiedByKind) {
    test::TempDir dir;
    // The four inputs are a path with no file, a file of text, a file of no bytes and a directory.
    // The type thrown is what lets a caller tell them apart.
    EXPECT_THROW(Texture::DecodeFile(dir.Path() / "missing.png"), FileNotFoundException);
    EXPECT_THROW(Texture::DecodeFile(dir.Write("notes.png", "this is not a picture")), ArgumentException);
    EXPECT_THROW(Texture::DecodeFile(dir.Write("empty.png", "")), ArgumentException);
    EXPECT_THROW(Texture::DecodeFile(dir.Path()), IOException);
}

class TextureAsyncTest : public test::RuntimeFixture {};

TEST_F(TextureAsyncTest, DecodeAsyncDecodesOnAWorkerAndResumesOnTheMainThread) {
    test::TempDir dir;
    fs::path file = WritePicture(dir, "async.png");
    // The path is taken by value, so the coroutine keeps its own copy while suspended. The thread
    // is looked at after the co_await, which records where the coroutine resumed.
    auto decode = [](fs::path path) -> Task<std::pair<std::shared_ptr<Texture>, bool>> {
        auto texture = co_await Texture::DecodeAsync(path);
        co_return std::make_pair(texture, Runtime::Current().IsMainThread());
    };
    auto [texture, onMainThread] = Await(decode(file));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(texture->Width(), 48);

    auto failing = Texture::DecodeAsync(dir.Path() / "missing.png");
    Rt().RunUntil([&] { return failing.IsCompleted(); });
    // The failure is held by the task and thrown when its result is asked for, not while the
    // frames run.
    EXPECT_THROW(failing.GetResult(), FileNotFoundException);

    CancellationTokenSource source;
    // Cancelled before the decode starts, and with a file that decodes well, so the outcome can
    // only come from the token.
    source.Cancel();
    auto canceled = Texture::DecodeAsync(file, source.Token());
    Rt().RunUntil([&] { return canceled.IsCompleted(); });
    EXPECT_TRUE(canceled.IsCanceled());
}

TEST(TextureTest, ReleasedPixelsAreDecodedAgainFromTheSourceFile) {
    test::TempDir dir;
    auto texture = Texture::DecodeFile(WritePicture(dir, "picture.png"));
    // A copy, because the texture's own pixels are about to be dropped.
    std::vector<uint8_t> original = *texture->Pixels();
    uint64_t version = texture->Version();

    texture->ReleasePixels();
    EXPECT_FALSE(texture->HasPixels());
    EXPECT_EQ(texture->Pixels(), nullptr);
    EXPECT_EQ(texture->Width(), 48) << "the size stays known while released";

    texture->RestorePixels();
    ASSERT_TRUE(texture->HasPixels());
    EXPECT_EQ(*texture->Pixels(), original);
    // The bytes are the same as before, so only a higher version shows that the pixels were
    // replaced.
    EXPECT_GT(texture->Version(), version) << "back ends upload again";

    // The colour is packed as 0xRRGGBBAA: 0x11 is red and 0x44 is alpha.
    auto solid = Texture::Solid(2, 2, 0x11223344);
    solid->ReleasePixels();
    EXPECT_TRUE(solid->HasPixels()) << "without a source file there is nothing to decode again from";
    EXPECT_EQ(PixelOf(*solid, 1, 1), (std::array<int, 4>{0x11, 0x22, 0x33, 0x44}));
}

TEST(TextureTest, IdsAreUniqueAcrossThreadsAndTheConstructorChecksThePixelCount) {
    std::vector<std::shared_ptr<Texture>> made(400);
    std::vector<std::thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // Each thread takes every fourth slot from its own start, thread 1 filling 1, 5, 9 up
            // to 397. The vector already has its full size and no slot is shared, so no lock is
            // needed.
            for (int i = t; i < 400; i += 4) made[i] = Texture::Solid(1, 1, 0xffffffff);
        });
    // Joining first makes the slots written by the threads visible to the loop that reads them.
    for (auto& thread : threads) thread.join();
    std::set<uint64_t> ids;
    for (auto& t : made) ids.insert(t->Id());
    EXPECT_EQ(ids.size(), made.size());

    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
    EXPECT_THROW(Texture(2, 2, std::vector<uint8_t>(15)), ArgumentException);
}

}  // namespace
}  // namespace engine

/*
 * Compresses files whole or as patches against an older file, then checks that decompression gives
 * back the same bytes or throws ZstdError. A patch can be read only with the reference it was made
 * from, so that file is passed to both calls. The caller also gives the largest output size it
 * accepts. Inputs are generated text, the same on every run, and all files live in a temporary
 * folder made for each test.
 */
#include "base/ZstdFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;
using app::ZstdCompressFile;
using app::ZstdDecompressFile;
using app::ZstdError;

// Text that compresses somewhat but not to nothing, like a database of many texts.
std::string Records(int count, int seed) {
    std::string text;
    // The fixed start makes the rows repeatable, and unsigned arithmetic wraps without error. The
    // seed is added to one number per row only, so texts with different seeds are alike yet differ
    // on every line.
    uint32_t state = 7;
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        text += "record " + std::to_string(i) + " " + std::to_string(state % 100000 + static_cast<uint32_t>(seed)) +
                " lorem ipsum dolor sit amet " + std::to_string(state >> 7) + "\n";
    }
    return text;
}

class ZstdFilesTest : public ::testing::Test {
protected:
    fs::path P(const char* name) const { return dir.Path() / name; }
    test::TempDir dir;
};

TEST_F(ZstdFilesTest, AWholeFileAndAPatchDecompressToTheirOriginals) {
    const std::string older = Records(40000, 0);
    std::string newer = older;
    // 22 characters replace 20, so all later text moves by two bytes and the patch has to find its
    // matches at shifted positions.
    newer.replace(100000, 20, "a change in the middle");
    newer += Records(200, 5);
    dir.Write("old", older);
    dir.Write("new", newer);
    ZstdCompressFile(P("new"), P("new.zst"), 9);
    const fs::path reference = P("old");
    ZstdCompressFile(P("new"), P("patch.zst"), 19, &reference);
    // The patch must be less than a twentieth of the whole compressed file, which shows that the
    // reference was really used.
    EXPECT_LT(fs::file_size(P("patch.zst")) * 20, fs::file_size(P("new.zst")));

    // The limit equals the exact size, which is still accepted; the last case of the next test
    // gives one byte less and is refused.
    EXPECT_EQ(ZstdDecompressFile(P("new.zst"), P("whole"), newer.size()), newer.size());
    EXPECT_EQ(dir.Read("whole"), newer);
    EXPECT_EQ(ZstdDecompressFile(P("patch.zst"), P("patched"), newer.size(), &reference), newer.size());
    EXPECT_EQ(dir.Read("patched"), newer);
}

TEST_F(ZstdFilesTest, DamageAWrongReferenceAndTooManyBytesAreRefused) {
    dir.Write("old", Records(20000, 0));
    dir.Write("other", Records(20000, 9));
    dir.Write("new", Records(20000, 1));
    const fs::path reference = P("old");
    const fs::path wrong = P("other");
    ZstdCompressFile(P("new"), P("patch.zst"), 9, &reference);
    ZstdCompressFile(P("new"), P("new.zst"), 3);
    std::string cut = dir.Read("new.zst");
    dir.Write("cut.zst", cut.substr(0, cut.size() / 2));
    std::string flipped = cut;
    // One changed bit in the middle keeps the length, unlike the cut file, which simply ends too
    // early.
    flipped[flipped.size() / 2] ^= 0x40;
    dir.Write("flipped.zst", flipped);
    // With the true size as the limit, the first four refusals below can't be blamed on a limit
    // set too low.
    const uint64_t size = fs::file_size(P("new"));

    EXPECT_THROW(ZstdDecompressFile(P("patch.zst"), P("out"), size, &wrong), ZstdError);
    EXPECT_THROW(ZstdDecompressFile(P("patch.zst"), P("out"), size), ZstdError);
    EXPECT_THROW(ZstdDecompressFile(P("cut.zst"), P("out"), size), ZstdError);
    EXPECT_THROW(ZstdDecompressFile(P("flipped.zst"), P("out"), size), ZstdError);
    EXPECT_THROW(ZstdDecompressFile(P("new.zst"), P("out"), size - 1), ZstdError);
}

}  // namespace

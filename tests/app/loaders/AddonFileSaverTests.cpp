/*
 * Checks how AddonFileSaver copies a file into a downloads folder without replacing what is there.
 * CandidateName makes the n-th name to try, and SaveCopy returns a status, the path it used and a
 * message. The tests work on real files in a temporary folder and compare contents afterwards.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "loaders/AddonFileSaver.h"
#include "test/support/TempDir.h"

namespace {

using namespace app;
namespace fs = std::filesystem;

// Reads in binary mode so that NUL bytes and line ends come back as they were written.
std::string ContentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(AddonFileSaverTests, NamesAfterTheFirstCountFromTwoBeforeTheExtension) {
    struct Case {
        const char* FileName;
        int N;
        const char* Expected;
    };
    // Count 1 keeps the name as it is. From 2 on, the number goes before the last dot, so
    // "my.world.pack" becomes "my.world (2).pack"; a name without a dot gets it at the end.
    for (const Case& c : {Case{"autumn-leaves.addon", 1, "autumn-leaves.addon"},
                          Case{"autumn-leaves.addon", 2, "autumn-leaves (2).addon"},
                          Case{"autumn-leaves.addon", 12, "autumn-leaves (12).addon"}, Case{"pack", 3, "pack (3)"},
                          Case{"my.world.pack", 2, "my.world (2).pack"}})
        EXPECT_EQ(AddonFileSaver::CandidateName(c.FileName, c.N), c.Expected) << c.FileName << " " << c.N;
}

TEST(AddonFileSaverTests, ASaveTakesTheFirstFreeNameAndLeavesTheOthersAlone) {
    test::TempDir dir;
    const fs::path source = dir.Path() / "data/files/castle.addon";
    // The length of 17 is given because the text holds a NUL: built from the literal alone, the
    // string would stop after 11 bytes and the copy would not be tested past it.
    WriteFile(source, std::string("PK\x03\x04 castle\0bytes", 17));
    const fs::path downloads = dir.Path() / "home/Downloads";
    WriteFile(downloads / "castle.addon", "the user's own");
    WriteFile(downloads / "castle (3).addon", "another");

    // With the plain name and (3) taken, the first save gets (2). The second finds plain, (2) and
    // (3) taken and gets (4).
    const SavedCopy first = AddonFileSaver::SaveCopy(source, downloads);
    const SavedCopy second = AddonFileSaver::SaveCopy(source, downloads);

    ASSERT_EQ(first.Status, SaveStatus::Saved) << first.Message;
    EXPECT_EQ(first.Path, downloads / "castle (2).addon");
    ASSERT_EQ(second.Status, SaveStatus::Saved) << second.Message;
    EXPECT_EQ(second.Path, downloads / "castle (4).addon");
    EXPECT_EQ(ContentsOf(first.Path), ContentsOf(source));
    EXPECT_EQ(ContentsOf(downloads / "castle.addon"), "the user's own");
    EXPECT_EQ(ContentsOf(downloads / "castle (3).addon"), "another");
}

TEST(AddonFileSaverTests, AMissingFolderIsMadeAndAMissingSourceSavesNothing) {
    test::TempDir dir;
    const fs::path source = dir.Path() / "castle.addon";
    const fs::path downloads = dir.Path() / "not/yet/there";

    EXPECT_EQ(AddonFileSaver::SaveCopy(source, downloads).Status, SaveStatus::SourceMissing);
    // The source is checked before the folder is made, so a failed save leaves no empty folder
    // behind.
    EXPECT_FALSE(fs::exists(downloads));

    WriteFile(source, "bytes");
    const SavedCopy copy = AddonFileSaver::SaveCopy(source, downloads);
    ASSERT_EQ(copy.Status, SaveStatus::Saved) << copy.Message;
    EXPECT_EQ(ContentsOf(copy.Path), "bytes");
}

}  // namespace

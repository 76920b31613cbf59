/*
 * Checks how MoveEarlierLayout spreads a single data folder over separate data, config, cache and
 * state folders. Each test writes the earlier layout into a temporary folder, sometimes adds what
 * an interrupted move or a newer run would have left, calls the move and reads the files back.
 * Saved data and the lock stay where they are, preferences go to config, analytics to state, and
 * the copies that can be made again to cache. The move has to be repeatable, since it may be
 * called again after a partial run or when nothing is left to do.
 */
#include "app/EarlierLayoutMove.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "test/support/TempDir.h"

namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened gives "<missing>", which none of the written files contains,
    // while an empty file gives an empty string. A comparison thus tells the two apart.
    return in ? text.str() : "<missing>";
}

// A data folder as every earlier version left it, the lock of a run included.
void WriteEarlierLayout(const test::TempDir& home) {
    // The contents differ from file to file, so the checks after the move show not just that a
    // file exists but which one it was.
    home.Write("data/preferences.json", R"({"language":"de"})");
    home.Write("data/analytics.jsonl", "{\"event\":\"earlier\"}\n");
    home.Write("data/instance.lock", "");
    home.Write("data/FillData/savedData.db", "favourites");
    home.Write("data/FillData/savedData.db-wal", "pending");
    home.Write("data/FillData/objectsList.db", "catalog copy");
    home.Write("data/FillData/v2/search.db", "index copy");
    home.Write("data/FillData/v2/packs/one.png", "picture copy");
}

app::LayoutFolders FoldersUnder(const test::TempDir& home) {
    // The order is data, config, cache, state. Only the data folder is filled by
    // WriteEarlierLayout, so the move has to cope with the other three not existing yet.
    return {home.Path() / "data", home.Path() / "config", home.Path() / "cache", home.Path() / "state"};
}

// Where each file of the earlier layout is after the move, and what it holds.
void ExpectMovedLayout(const test::TempDir& home, const std::string& preferences, const std::string& analytics) {
    const fs::path root = home.Path();
    EXPECT_EQ(ReadText(root / "config/preferences.json"), preferences);
    EXPECT_EQ(ReadText(root / "state/analytics.jsonl"), analytics);
    EXPECT_EQ(ReadText(root / "data/FillData/savedData.db"), "favourites") << "the saved data stays";
    EXPECT_EQ(ReadText(root / "data/FillData/savedData.db-wal"), "pending") << "with its journal";
    EXPECT_TRUE(fs::exists(root / "data/instance.lock")) << "the lock stays on the data folder";
    EXPECT_EQ(ReadText(root / "cache/FillData/objectsList.db"), "catalog copy");
    EXPECT_EQ(ReadText(root / "cache/FillData/v2/search.db"), "index copy");
    EXPECT_EQ(ReadText(root / "cache/FillData/v2/packs/one.png"), "picture copy");
    // The old places must be empty, so that a later start does not find them again, and the
    // temporary ".moving-v2" folder must not be left in the cache.
    for (const char* gone : {"data/preferences.json", "data/analytics.jsonl", "data/FillData/objectsList.db",
                             "data/FillData/v2", "cache/FillData/.moving-v2"}) {
        EXPECT_FALSE(fs::exists(root / gone)) << gone;
    }
}

TEST(EarlierLayoutMove, AnEarlierDataFolderIsMovedWholeAlsoAfterARunKilledHalfWay) {
    struct Case {
        const char* name;
        // Runs after the earlier layout has been written, because it moves some of those files
        // itself or adds a partial copy beside them.
        void (*killedAfter)(const test::TempDir& home);  // what a killed first move had done
    };
    const Case cases[] = {
        {"a first start", [](const test::TempDir&) {}},
        {"killed after moving the preferences and the index",
         [](const test::TempDir& home) {
             // A rename does not create the folder it moves into, so that has to exist first.
             fs::create_directories(home.Path() / "config");
             fs::rename(home.Path() / "data/preferences.json", home.Path() / "config/preferences.json");
             fs::create_directories(home.Path() / "cache/FillData");
             fs::rename(home.Path() / "data/FillData/v2", home.Path() / "cache/FillData/v2");
         }},
        {"killed while copying the copies to another file system",
         [](const test::TempDir& home) { home.Write("cache/FillData/.moving-v2/search.db", "half"); }},
    };
    // In the last case the original index is still in the data folder and the partial copy holds
    // only "half". The final search.db must read "index copy", so the move has to start from the
    // original and not finish or adopt the partial copy.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir home;
        WriteEarlierLayout(home);
        c.killedAfter(home);
        EXPECT_TRUE(app::MoveEarlierLayout(FoldersUnder(home)));
        ExpectMovedLayout(home, R"({"language":"de"})", "{\"event\":\"earlier\"}\n");
        // A later start finds nothing left to move and changes nothing.
        EXPECT_TRUE(app::MoveEarlierLayout(FoldersUnder(home)));
        ExpectMovedLayout(home, R"({"language":"de"})", "{\"event\":\"earlier\"}\n");
    }
}

TEST(EarlierLayoutMove, WhereTheNewFilesExistTheyStayAndTheEarlierOnesAreKeptBeside) {
    test::TempDir home;
    WriteEarlierLayout(home);
    home.Write("config/preferences.json", R"({"language":"fr"})");
    home.Write("state/analytics.jsonl", "{\"event\":\"newer\"}\n");
    // Makes v2 exist on both sides. The cached one wins and the earlier one is removed without
    // being kept beside it, unlike preferences and analytics, whose contents cannot be made again.
    home.Write("cache/FillData/v2/search.db", "newer index copy");
    EXPECT_TRUE(app::MoveEarlierLayout(FoldersUnder(home)));
    const fs::path root = home.Path();
    EXPECT_EQ(ReadText(root / "config/preferences.json"), R"({"language":"fr"})");
    EXPECT_EQ(ReadText(root / "config/preferences.json.earlier-version"), R"({"language":"de"})");
    EXPECT_EQ(ReadText(root / "state/analytics.jsonl"), "{\"event\":\"newer\"}\n");
    EXPECT_EQ(ReadText(root / "state/analytics.jsonl.earlier-version"), "{\"event\":\"earlier\"}\n");
    EXPECT_EQ(ReadText(root / "cache/FillData/v2/search.db"), "newer index copy") << "a copy is made again";
    EXPECT_FALSE(fs::exists(root / "data/FillData/v2"));
    // The cache held no objectsList.db, so this one is still moved: the choice is made for each
    // item, not for the cache folder as a whole.
    EXPECT_EQ(ReadText(root / "cache/FillData/objectsList.db"), "catalog copy");
    EXPECT_EQ(ReadText(root / "data/FillData/savedData.db"), "favourites");
}

TEST(EarlierLayoutMove, OneFolderForEverythingIsLeftAsItIs) {
    test::TempDir home;
    WriteEarlierLayout(home);
    const fs::path data = home.Path() / "data";
    // Source and destination are the same here. Each file is already in its new place, so it must
    // not be taken for an earlier duplicate of itself and be renamed or deleted; the call still
    // reports success.
    EXPECT_TRUE(app::MoveEarlierLayout({data, data, data, data}));
    EXPECT_EQ(ReadText(data / "preferences.json"), R"({"language":"de"})");
    EXPECT_EQ(ReadText(data / "FillData/v2/search.db"), "index copy");
}

}  // namespace

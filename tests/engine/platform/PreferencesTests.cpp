#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <climits>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "test/support/LogCapture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/FifoPeer.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One key and the value to store under it; the alternative the variant holds, int or string, is
// part of what must survive.
struct ValueCase {
    const char* key;
    PreferenceValue value;
};

// Covers both ends of the int range, a string of digits that must not come back as a number,
// characters JSON has to escape, text outside ASCII, and the empty key.
const std::vector<ValueCase> ValueCases = {
    {"zero", 0},
    {"negative", -17},
    {"smallest", INT_MIN},
    {"largest", INT_MAX},
    {"empty", std::string()},
    {"digits", std::string("42")},
    {"cyrillic", std::string("Русский")},
    {"escapes", std::string("quote \" backslash \\ newline \n tab \t")},
    {"", std::string("an empty key is a key like any other")},
};

// Picks the setter from the type held by the variant, so that one table can drive both SetInt and
// SetString.
void Set(IPreferenceStore& store, const std::string& key, const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value))
        store.SetInt(key, *number);
    else
        store.SetString(key, std::get<std::string>(value));
}

// Checks that `key` reads back as `value` and, read as the other type, gives the default.
void ExpectValue(const IPreferenceStore& store, const std::string& key, const PreferenceValue& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    // In a helper a failed ASSERT returns from the helper only; the calling test goes on with its
    // next key.
    ASSERT_TRUE(store.HasKey(key));
    if (const int* number = std::get_if<int>(&value)) {
        // 12345 and "default" are not among the values the tests store, so getting one back means
        // that the default was used.
        EXPECT_EQ(store.GetInt(key, 12345), *number);
        EXPECT_EQ(store.GetString(key, "default"), "default");
    } else {
        EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(value));
        EXPECT_EQ(store.GetInt(key, 12345), 12345);
    }
}

// The behaviour every store shares, run against each kind. The file store is reopened between
// writing and reading, so what is read back came from the file.
struct StoreKind {
    const char* name;
    // Opens a store on the given file. The memory kind ignores the path, so calling it twice would
    // give two unrelated stores.
    std::function<std::shared_ptr<IPreferenceStore>(const fs::path& file)> open;
    // Whether a new store on the same file sees the old one's values; only then do the tests
    // reopen it.
    bool persistent;
};

const std::vector<StoreKind> StoreKinds = {
    {"memory", [](const fs::path&) { return std::make_shared<MemoryPreferenceStore>(); }, false},
    {"file", [](const fs::path& file) { return std::make_shared<FilePreferenceStore>(file); }, true},
};

TEST(PreferencesStore, ValuesReadBackWithTheirTypeAndOtherTypesGiveTheDefault) {
    for (const auto& kind : StoreKinds) {
        SCOPED_TRACE(kind.name);
        test::TempDir dir;
        fs::path file = dir.Path() / "preferences.json";
        auto store = kind.open(file);
        for (const auto& c : ValueCases) Set(*store, c.key, c.value);
        if (kind.persistent) {
            // The old store is destroyed first, so that two stores are never open on the file at
            // the same time here.
            store.reset();
            store = kind.open(file);
        }
        for (const auto& c : ValueCases) ExpectValue(*store, c.key, c.value);
        EXPECT_FALSE(store->HasKey("never set"));
        EXPECT_EQ(store->GetInt("never set", -1), -1);
        EXPECT_EQ(store->GetString("never set", "none"), "none");
    }
}

TEST(PreferencesStore, SettingAKeyReplacesItsValueAndType) {
    for (const auto& kind : StoreKinds) {
        SCOPED_TRACE(kind.name);
        test::TempDir dir;
        fs::path file = dir.Path() / "preferences.json";
        auto store = kind.open(file);
        store->SetInt("IsMute", 1);
        // The key changes from int to string: afterwards it must read as "1", and GetInt must give
        // the default and not the earlier 1.
        store->SetString("IsMute", "1");
        store->SetInt("Locale", 3);
        store->SetInt("Locale", 4);
        if (kind.persistent) {
            store.reset();
            store = kind.open(file);
        }
        ExpectValue(*store, "IsMute", std::string("1"));
        ExpectValue(*store, "Locale", 4);
    }
}

TEST(PreferencesStore, DeletesRemoveKeys) {
    for (const auto& kind : StoreKinds) {
        SCOPED_TRACE(kind.name);
        test::TempDir dir;
        fs::path file = dir.Path() / "preferences.json";
        auto store = kind.open(file);
        store->SetInt("a", 1);
        store->SetString("b", "two");
        store->SetInt("c", 3);
        store->DeleteKey("a");
        // Deleting a key that was never set is allowed and changes nothing.
        store->DeleteKey("not there");
        if (kind.persistent) {
            store.reset();
            store = kind.open(file);
        }
        EXPECT_FALSE(store->HasKey("a"));
        ExpectValue(*store, "b", std::string("two"));

        // For the file kind this runs on the reopened store, so it has to remove entries that were
        // loaded as well as ones set directly.
        store->DeleteAll();
        if (kind.persistent) {
            store.reset();
            store = kind.open(file);
        }
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_FALSE(store->HasKey("c"));
    }
}

// ---- Durability ------------------------------------------------------------------------------

TEST(PreferencesFileStore, KeepsAValueWhenTheProcessIsKilledRightAfterTheSetReturned) {
    test::TempDir dir;
    fs::path file = dir.Path() / "preferences.json";
    // The store is written in a child process, because the test needs a writer that dies without
    // running destructors or flushing anything.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only by a signal or _exit. Returning from here would carry on running the
    // test program a second time.
    if (child == 0) {
        FilePreferenceStore store(file);
        store.SetInt("IsNeedOnboarding", 0);
        store.SetString("IsApplovinConsent", "1");
        raise(SIGKILL);
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child really was killed; an exit code of 3 would mean that it had outlived
    // the signal.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    FilePreferenceStore reopened(file);
    // 0 is a stored value like any other; the HasKey check in ExpectValue tells it from a missing
    // key.
    ExpectValue(reopened, "IsNeedOnboarding", 0);
    ExpectValue(reopened, "IsApplovinConsent", std::string("1"));
}

TEST(PreferencesFileStore, AWriterKilledInTheMiddleOfASaveLeavesThePreviousContent) {
    test::TempDir dir;
    fs::path file = dir.Path() / "preferences.json";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FilePreferenceStore store(file);
        store.SetString("Locale", "ru");
        // The kernel kills a process with SIGXFSZ at the write that crosses this size, which
        // puts the death exactly inside the next save.
        rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        store.SetString("Locale", std::string(100000, 'x'));
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;

    test::LogCapture log;
    FilePreferenceStore reopened(file);
    ExpectValue(reopened, "Locale", std::string("ru"));
    EXPECT_EQ(log.Count(), 0u);
    // Neither a damaged file kept aside nor the dead writer's temporary file remains.
    std::vector<fs::path> files(fs::directory_iterator(dir.Path()), fs::directory_iterator{});
    EXPECT_EQ(files, std::vector<fs::path>{file});
}

TEST(PreferencesFileStore, RemovesTemporaryFilesLeftByAKilledWriter) {
    test::TempDir dir;
    dir.Write("preferences.json", R"({"kept": 1})");
    fs::path stale = dir.Write("preferences.json.tmp-Ab12Cd", R"({"half": )");
    // Has the same ending but belongs to another file, so the clean-up must match on the store's
    // own file name and not on ".tmp-" alone.
    fs::path unrelated = dir.Write("other.json.tmp-Ab12Cd", "");

    // The clean-up happens in the constructor; no value needs to be set first.
    FilePreferenceStore store(dir.Path() / "preferences.json");
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(unrelated));
}

// ---- Damaged and unusual files ---------------------------------------------------------------

TEST(PreferencesFileStore, AFileThatIsNotAJsonObjectStartsEmptyAndIsKeptAside) {
    const std::vector<std::string> contents = {
        "", "not json at all", R"({"IsMute": 1)", "[1, 2, 3]", R"("a string")", "17", std::string("\0\0\0", 3),
    };
    for (const auto& content : contents) {
        SCOPED_TRACE("content \"" + content + "\"");
        test::TempDir dir;
        dir.Write("preferences.json.corrupt", "an older damaged file");
        fs::path file = dir.Write("preferences.json", content);

        test::LogCapture log;
        FilePreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("IsMute"));
        EXPECT_EQ(dir.Read("preferences.json.corrupt"), content);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "preferences.json.corrupt"));

        store.SetInt("IsMute", 0);
        EXPECT_EQ(nlohmann::json::parse(dir.Read("preferences.json")), nlohmann::json({{"IsMute", 0}}));
    }
}

// A FIFO would hold the start until a writer came; this one's writer stands by with valid
// preferences, so that a store which read it as a file would show them.
TEST(PreferencesFileStore, SomethingOtherThanAFileWhereThePreferencesBelongStartsEmptyAndIsKeptAside) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<test::FifoPeer>(const fs::path&)> make;
        fs::file_type asideType;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& file) { return std::make_unique<test::FifoPeer>(file, R"({"IsMute": 1})"); },
         fs::file_type::fifo},
        {"a folder",
         [](const fs::path& file) {
             fs::create_directories(file / "inside");
             return nullptr;
         },
         fs::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir.Path() / "preferences.json";
        const auto peer = c.make(file);

        test::LogCapture log;
        FilePreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("IsMute"));
        EXPECT_EQ(fs::symlink_status(dir.Path() / "preferences.json.corrupt").type(), c.asideType);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a regular file"));

        store.SetInt("IsMute", 0);
        EXPECT_EQ(nlohmann::json::parse(dir.Read("preferences.json")), nlohmann::json({{"IsMute", 0}}));
    }
}

TEST(PreferencesFileStore, DropsEntriesThatAreNeitherStringsNorThirtyTwoBitIntegers) {
    test::TempDir dir;
    fs::path file = dir.Write("preferences.json", R"({
        "fraction": 1.5, "flag": true, "nothing": null, "list": [1], "object": {"a": 1},
        "tooLarge": 2147483648, "tooSmall": -2147483649,
        "largest": 2147483647, "smallest": -2147483648, "text": "kept"})");

    test::LogCapture log;
    FilePreferenceStore store(file);
    for (const char* dropped : {"fraction", "flag", "nothing", "list", "object", "tooLarge", "tooSmall"}) {
        EXPECT_FALSE(store.HasKey(dropped)) << dropped;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + dropped + "\"")) << dropped;
    }
    ExpectValue(store, "largest", INT_MAX);
    ExpectValue(store, "smallest", INT_MIN);
    ExpectValue(store, "text", std::string("kept"));
    EXPECT_FALSE(fs::exists(dir.Path() / "preferences.json.corrupt"));
}

TEST(PreferencesFileStore, AMissingFileStartsEmptyAndItsFoldersAreCreatedByTheFirstSet) {
    test::TempDir dir;
    fs::path file = dir.Path() / "not" / "yet" / "preferences.json";
    test::LogCapture log;
    FilePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("UserRatedUs"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(log.Count(), 0u);

    store.SetInt("UserRatedUs", 1);
    EXPECT_EQ(FilePreferenceStore(file).GetInt("UserRatedUs"), 1);
}

TEST(PreferencesFileStore, AFailedSaveIsLoggedKeptInMemoryAndRetriedByTheNextSet) {
    test::TempDir dir;
    // A regular file where the store's folder should be makes every save fail.
    fs::path blocker = dir.Write("blocker", "");
    fs::path file = blocker / "preferences.json";
    FilePreferenceStore store(file);
    {
        test::LogCapture log;
        store.SetInt("IsMute", 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, file.string()));
    }
    EXPECT_EQ(store.GetInt("IsMute"), 1);

    fs::remove(blocker);
    store.SetInt("IsMute", 1);  // the same value: written because the file is behind
    EXPECT_EQ(FilePreferenceStore(file).GetInt("IsMute"), 1);
}

TEST(PreferencesFileStore, SetsFromManyThreadsAllReachTheFile) {
    test::TempDir dir;
    fs::path file = dir.Path() / "preferences.json";
    constexpr int Threads = 4;
    constexpr int KeysPerThread = 20;
    {
        FilePreferenceStore store(file);
        std::vector<std::thread> threads;
        threads.reserve(Threads);
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&store, t] {
                for (int k = 0; k < KeysPerThread; ++k) store.SetInt(fmt::format("t{}k{}", t, k), t * 100 + k);
            });
        }
        for (auto& thread : threads) thread.join();
    }
    FilePreferenceStore reopened(file);
    for (int t = 0; t < Threads; ++t)
        for (int k = 0; k < KeysPerThread; ++k)
            EXPECT_EQ(reopened.GetInt(fmt::format("t{}k{}", t, k), -1), t * 100 + k);
}

// ---- Facade ----------------------------------------------------------------------------------

TEST(Preferences, ForwardsToTheInstalledStoreAndSetStoreReturnsThePreviousOne) {
    auto first = std::make_shared<MemoryPreferenceStore>();
    auto second = std::make_shared<MemoryPreferenceStore>();
    auto original = Preferences::SetStore(first);  // null when nothing had used the store yet

    Preferences::SetInt("IsMute", 1);
    Preferences::SetString("Locale", "ru");
    Preferences::SetInt("gone", 5);
    Preferences::DeleteKey("gone");
    EXPECT_EQ(first->Values(), (PreferenceValues{{"IsMute", 1}, {"Locale", std::string("ru")}}));
    EXPECT_TRUE(Preferences::HasKey("IsMute"));
    EXPECT_EQ(Preferences::GetInt("IsMute"), 1);
    EXPECT_EQ(Preferences::GetString("Locale"), "ru");
    EXPECT_EQ(Preferences::GetInt("Locale", -1), -1);

    EXPECT_EQ(Preferences::SetStore(second), first);
    EXPECT_FALSE(Preferences::HasKey("IsMute"));

    // Null installs a fresh, empty store rather than leaving none.
    EXPECT_EQ(Preferences::SetStore(nullptr), second);
    EXPECT_NE(Preferences::Store(), nullptr);
    EXPECT_NE(Preferences::Store(), first);
    EXPECT_NE(Preferences::Store(), second);
    EXPECT_FALSE(Preferences::HasKey("IsMute"));

    Preferences::SetStore(original);
}

TEST(Preferences, AScopedStoreIsInstalledForItsLifetime) {
    auto outer = Preferences::Store();
    {
        test::ScopedPreferenceStore scoped;
        EXPECT_NE(Preferences::Store(), outer);
        Preferences::SetInt("IsNeedOnboarding", 0);
        EXPECT_TRUE(scoped.Store().HasKey("IsNeedOnboarding"));
    }
    EXPECT_EQ(Preferences::Store(), outer);
}

}  // namespace
}  // namespace engine

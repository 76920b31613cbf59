#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "test/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullopt, removes) an environment variable and restores it afterwards.
class ScopedEnv {
public:
    // The name is kept as a pointer and used again in the destructor, so it must outlive the
    // object, as a string literal does. The old value is copied into a string before Apply, since
    // setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(_old); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(_name, value->c_str(), 1);
        else
            unsetenv(_name);
    }
    const char* _name;
    std::optional<std::string> _old;
};

// Restores both folder settings after a test that changes them.
class PathsSettings : public ::testing::Test {
protected:
    void TearDown() override {
        Paths::SetDataFolder(_dataBefore);
        Paths::SetPackagedAssetsFolder(_assetsBefore);
    }
    // The setters return the override they replace, so these initialisers save the old setting and
    // clear it in one step. The fixture is built anew for each test; an empty path saved here
    // means the default and is restored as such.
    fs::path _dataBefore = Paths::SetDataFolder({});
    fs::path _assetsBefore = Paths::SetPackagedAssetsFolder({});
};

TEST(Paths, DefaultDataFolderFollowsTheXdgRules) {
    struct Case {
        std::optional<std::string> xdgDataHome;
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share below HOME, and the application's name is added in each case.
    const std::vector<Case> cases = {
        {"/srv/data", "/srv/data/engine-test-app"},
        {std::nullopt, "/home/tester/.local/share/engine-test-app"},
        {"", "/home/tester/.local/share/engine-test-app"},
        {"relative/data", "/home/tester/.local/share/engine-test-app"},
    };
    // A fixed HOME keeps the expected paths the same whoever runs the test.
    ScopedEnv home("HOME", "/home/tester");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(Paths::DefaultDataFolder(), fs::path(c.expected));
    }
}

TEST_F(PathsSettings, TheDataFolderIsCreatedWhenFirstAskedFor) {
    test::TempDir dir;
    fs::path folder = dir.Path() / "nested" / "data";
    Paths::SetDataFolder(folder);
    // Setting the folder only stores the path; the DataFolder call below creates it, along with
    // the missing parent "nested".
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(Paths::DataFolder(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(PathsSettings, WithoutAnOverrideTheDataFolderIsTheDefaultOne) {
    test::TempDir dir;
    // The default folder is created when asked for, so it is moved into the temporary folder to
    // keep the user's own data folder out of the test.
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path().string());
    EXPECT_EQ(Paths::DataFolder(), dir.Path() / "engine-test-app");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "engine-test-app"));
}

TEST_F(PathsSettings, SettersReturnThePreviousOverrideAndEmptyRestoresTheDefault) {
    test::TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path().string());
    // Empty, because the fixture has already cleared any override.
    EXPECT_EQ(Paths::SetDataFolder(dir.Path() / "first"), fs::path());
    EXPECT_EQ(Paths::SetDataFolder(dir.Path() / "second"), dir.Path() / "first");
    EXPECT_EQ(Paths::DataFolder(), dir.Path() / "second");
    EXPECT_EQ(Paths::SetDataFolder({}), dir.Path() / "second");
    EXPECT_EQ(Paths::DataFolder(), dir.Path() / "engine-test-app");

    EXPECT_EQ(Paths::SetPackagedAssetsFolder(dir.Path() / "assets"), fs::path());
    EXPECT_EQ(Paths::PackagedAssetsFolder(), dir.Path() / "assets");
    EXPECT_FALSE(fs::exists(dir.Path() / "assets"));  // never created
    EXPECT_EQ(Paths::SetPackagedAssetsFolder({}), dir.Path() / "assets");
}

TEST_F(PathsSettings, RelativeFoldersAreMadeAbsoluteWhenSet) {
    Paths::SetDataFolder("relative-data");
    Paths::SetPackagedAssetsFolder("relative-assets");
    // Asked for without creating anything in the working folder.
    EXPECT_EQ(Paths::SetDataFolder({}), fs::current_path() / "relative-data");
    // Unlike DataFolder, this can be asked directly, as it creates nothing.
    EXPECT_EQ(Paths::PackagedAssetsFolder(), fs::current_path() / "relative-assets");
}

TEST(Paths, PackagedAssetsAreLookedForBesideTheExecutableThenInItsShareFolder) {
    struct Case {
        std::vector<const char*> folders;  // below the temporary root
        const char* expected;
    };
    // Paths are relative to the root whose "bin" plays the executable's folder. In the first case
    // both places exist and the one beside the executable wins; in the second only the share
    // folder is there to be found.
    const std::vector<Case> cases = {
        {{"bin/assets", "share/engine-test-app/assets"}, "bin/assets"},
        {{"share/engine-test-app/assets"}, "share/engine-test-app/assets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        test::TempDir dir;
        fs::create_directories(dir.Path() / "bin");
        for (const char* folder : c.folders) fs::create_directories(dir.Path() / folder);
        // Paths compare by their text, so a result spelled "bin/../share/..." would not be equal.
        EXPECT_EQ(Paths::LocatePackagedAssets(dir.Path() / "bin"), dir.Path() / c.expected);
    }
}

TEST_F(PathsSettings, ABuildRunFromItsBuildTreeFindsTheAssetsTheApplicationNamed) {
    EXPECT_FALSE(Paths::ExecutableFolder().empty());
    test::TempDir dir;
    fs::create_directories(dir.Path() / "source-assets");
    fs::create_directories(dir.Path() / "bin");
    // The second argument names a folder to use when neither usual place exists, as here where
    // "bin" is empty.
    Paths::SetApplication("engine-test-app", dir.Path() / "source-assets");
    EXPECT_EQ(Paths::LocatePackagedAssets(dir.Path() / "bin"), dir.Path() / "source-assets");
    // Leaving out the second argument clears that folder again, so later tests do not see it. With
    // nothing left to find, the answer is the place beside the executable, although it does not
    // exist.
    Paths::SetApplication("engine-test-app");
    EXPECT_EQ(Paths::LocatePackagedAssets(dir.Path() / "bin"), dir.Path() / "bin" / "assets") << "none exists";
}

}  // namespace
}  // namespace engine

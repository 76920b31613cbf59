/*
 * Checks how a file is shown in the desktop's file manager, and where the downloads folder is.
 * Fake command-line tools replace the whole PATH and record their arguments, so a test sees both
 * the result and which tool was asked for what. Showing a file tries gdbus first and hands the
 * parent folder to xdg-open when that fails. The downloads folder comes from xdg-user-dir, with a
 * folder in the home as the fallback.
 */
#include <gmock/gmock.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/FileManager.h"
#include "test/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which is how a tool that never ran is told
// apart.
std::string FileManagerRead(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Fake "gdbus", "xdg-open" and "xdg-user-dir" first on PATH, and a HOME of their own, for the
// life of the object. Each fake writes its arguments, one a line, to "<name>.args", then runs its
// shell line ("exit 1", "echo /x").
class FakeDesktopTools {
public:
    // An empty shell line leaves that tool out altogether. The old PATH and HOME are read before
    // the body replaces them.
    FakeDesktopTools(const std::string& gdbus, const std::string& opener, const std::string& userDir)
        : _previousPath(std::getenv("PATH") ? std::getenv("PATH") : ""),
          _previousHome(std::getenv("HOME") ? std::getenv("HOME") : "") {
        // The folder must exist before the scripts are written into it.
        fs::create_directories(Bin());
        Tool("gdbus", gdbus);
        Tool("xdg-open", opener);
        Tool("xdg-user-dir", userDir);
        ::setenv("PATH", Bin().c_str(), 1);  // nothing of the real desktop
        ::setenv("HOME", Home().c_str(), 1);
    }
    ~FakeDesktopTools() {
        ::setenv("PATH", _previousPath.c_str(), 1);
        ::setenv("HOME", _previousHome.c_str(), 1);
    }
    // A copy would restore the environment a second time when it is destroyed.
    FakeDesktopTools(const FakeDesktopTools&) = delete;
    FakeDesktopTools& operator=(const FakeDesktopTools&) = delete;

    fs::path Home() const { return _dir.Path() / "home"; }
    // What `name` was started with; empty when it was not.
    std::string Arguments(const std::string& name) const { return FileManagerRead(Bin() / (name + ".args")); }

private:
    fs::path Bin() const { return _dir.Path() / "bin"; }
    void Tool(const std::string& name, const std::string& then) {
        if (then.empty()) return;  // absent
        const fs::path script = Bin() / name;
        // The stream is a temporary and closes at the end of this statement, so the script is
        // complete before it is made executable and run. The shell is named by its full path, as
        // PATH will not lead to it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (Bin() / (name + ".args")).string() << "'\n"
                              << then << "\n";
        ::chmod(script.c_str(), 0755);
    }

    test::TempDir _dir;
    std::string _previousPath;
    std::string _previousHome;
};

class FileManagerTests : public testing::Test {
protected:
    FileManagerTests() {
        // The space in the folder name and the space and # in the file name are there to be
        // escaped in the URI.
        file = dir.Path() / "my add-ons" / "castle #1.addon";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "bytes";
    }
    test::TempDir dir;
    fs::path file;
    engine::DesktopFileManager manager;
};

TEST_F(FileManagerTests, TheFileManagerIsAskedToShowTheFileByItsUri) {
    FakeDesktopTools tools("exit 0", "exit 0", "");
    EXPECT_EQ(manager.ShowItem(file).Status, engine::ShowItemStatus::Shown);
    // Spaces become %20 and # becomes %23, while the slashes stay as they are.
    const std::string uri = "file://" + (dir.Path() / "my%20add-ons/castle%20%231.addon").string();
    EXPECT_THAT(tools.Arguments("gdbus"),
                testing::HasSubstr("org.freedesktop.FileManager1.ShowItems\n['" + uri + "']\n"));
    // Once the file manager has taken the request, the opener must not be started as well.
    EXPECT_EQ(tools.Arguments("xdg-open"), "");
}

TEST_F(FileManagerTests, WithoutAFileManagerTheFolderGoesToTheOpener) {
    struct Case {
        const char* Opener;
        engine::ShowItemStatus Expected;
    };
    for (const Case& c :
         {Case{"exit 0", engine::ShowItemStatus::FolderOpened}, Case{"exit 4", engine::ShowItemStatus::Failed}}) {
        // A failing gdbus stands for a desktop without a file manager; the opener's exit code then
        // decides the result.
        FakeDesktopTools tools("exit 1", c.Opener, "");
        EXPECT_EQ(manager.ShowItem(file).Status, c.Expected) << c.Opener;
        // The opener gets the folder as a plain path, not a URI, and is asked even in the case
        // where it fails.
        EXPECT_EQ(tools.Arguments("xdg-open"), file.parent_path().string() + "\n") << c.Opener;
    }
    FakeDesktopTools tools("exit 0", "exit 0", "");
    EXPECT_EQ(manager.ShowItem(dir.Path() / "gone.addon").Status, engine::ShowItemStatus::FileMissing);
    // Both tools would have succeeded, so an empty record shows that the file is checked before
    // anything is started.
    EXPECT_EQ(tools.Arguments("gdbus"), "");
}

TEST_F(FileManagerTests, TheDownloadsFolderIsTheDesktopsOrDownloadsInTheHome) {
    {
        // The answer is used without the line break that echo adds.
        FakeDesktopTools tools("", "", "echo /srv/users/a/Heruntergeladen");
        EXPECT_EQ(manager.DownloadsFolder(), fs::path("/srv/users/a/Heruntergeladen"));
        EXPECT_EQ(tools.Arguments("xdg-user-dir"), "DOWNLOAD\n");
    }
    // An answer that is the home itself, with or without a trailing slash, counts as no downloads
    // folder, just like a failing tool. The fake's shell expands $HOME when it runs, so it yields
    // the home set by this object.
    for (const char* answer : {"echo \"$HOME\"", "echo \"$HOME/\"", "exit 1"}) {
        FakeDesktopTools tools("", "", answer);
        EXPECT_EQ(manager.DownloadsFolder(), tools.Home() / "Downloads") << answer;
    }
    // With xdg-user-dir absent from PATH the same fallback applies.
    FakeDesktopTools tools("", "", "");
    EXPECT_EQ(manager.DownloadsFolder(), tools.Home() / "Downloads");
}

}  // namespace

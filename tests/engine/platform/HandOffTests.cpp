// The hand-off through the desktop's real tools: xdg-open finds the application a desktop entry
// registers for the file's type and that application receives the very file. Runs with a desktop
// of its own (XDG folders in a temporary folder, no desktop environment named), so nothing of the
// machine's own associations takes part. Skipped when xdg-utils is not installed.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/ContentOpener.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Sets environment variables for its lifetime (unset: nullopt) and restores them after.
class ScopedEnvironment {
public:
    void Set(const std::string& name, std::optional<std::string> value) {
        if (!_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST(HandOff, TheApplicationRegisteredForTheFilesTypeReceivesTheFileByteForByte) {
    if (!OnPath("xdg-open") || !OnPath("xdg-mime")) GTEST_SKIP() << "xdg-utils is not installed";
    test::TempDir dir;
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", (dir.Path() / "data").string());
    environment.Set("XDG_CONFIG_HOME", (dir.Path() / "config").string());
    environment.Set("XDG_DATA_DIRS", (dir.Path() / "system").string());
    environment.Set("XDG_CONFIG_DIRS", (dir.Path() / "system-config").string());
    for (const char* name :
         {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "BROWSER"})
        environment.Set(name, std::nullopt);
    // xdg-open looks for a desktop application only where there is a display to show it on.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) environment.Set("DISPLAY", ":0");

    // An add-on file: binary bytes, zeros and line ends included.
    std::string bytes("PK\x03\x04\x14\x00\x00\x00", 8);
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
    const fs::path file = dir.Path() / "downloads" / "Castaway Island (1).addon";
    Write(file, bytes);

    // The type xdg-mime sees in it is the one the test application claims.
    std::string type;
    if (FILE* query = popen(("xdg-mime query filetype '" + file.string() + "' 2>/dev/null").c_str(), "r")) {
        char line[256];
        if (fgets(line, sizeof line, query)) type = line;
        pclose(query);
    }
    type = type.substr(0, type.find_first_of(";\n"));
    if (type.empty()) GTEST_SKIP() << "xdg-mime tells no type for the file";

    const fs::path received = dir.Path() / "received.addon";
    const fs::path handler = dir.Path() / "handler.sh";
    Write(handler, "#!/bin/sh\ncp \"$1\" '" + received.string() + "'\n");
    fs::permissions(handler, fs::perms::owner_all);
    Write(dir.Path() / "data" / "applications" / "addon-test.desktop",
          "[Desktop Entry]\nType=Application\nName=Add-on test\nExec=" + handler.string() + " %f\nMimeType=" + type +
              ";\n");
    Write(dir.Path() / "config" / "mimeapps.list", "[Default Applications]\n" + type + "=addon-test.desktop\n");

    DesktopContentOpener opener;
    const ContentHandler found = opener.FindHandler(file, "en");
    EXPECT_EQ(found.Status, ContentHandlerStatus::Found);
    EXPECT_EQ(found.Name, "Add-on test");
    ContentOpenResult result = opener.Open(file);
    EXPECT_TRUE(result.IsOpened()) << ToString(result.Status) << ": " << result.Message;
    EXPECT_EQ(result.Application, "Add-on test");
    // xdg-open runs the application and ends with it; the opener waited for it to end.
    EXPECT_EQ(ReadAll(received), bytes) << "type " << type;
}

}  // namespace
}  // namespace engine

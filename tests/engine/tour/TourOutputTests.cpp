// What a tour writes, run against a headless host: a dump stays valid JSON whatever the screen
// holds, and a picture or dump that cannot be written fails its line.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/base/SdlHandles.h"
#include "engine/host/Host.h"
#include "engine/render/DrawList.h"
#include "engine/tour/HostTourTarget.h"
#include "engine/tour/TourScript.h"
#include "engine/ui/Text.h"
#include "test/engine/ui/UiTestSupport.h"
#include "test/support/LogCapture.h"
#include "test/support/TempDir.h"

namespace {

class TourOutputTests : public test::UiFixture {
protected:
    ~TourOutputTests() override { engine::DrawList::Frame().Clear(); }

    // Runs `script` on a headless host; the error of its failed line, or "" when it ran through.
    std::string Run(const std::string& script) {
        engine::Host host(Rt());
        engine::HostTourTarget target(host);
        std::string error;
        if (engine::TourScript::Parse(script).Run(target, error)) return "";
        return error;
    }

    test::TempDir dir;
};

// A text a user typed or a catalog holds may be any bytes; the dump writes them as U+FFFD and
// the tour carries on.
TEST_F(TourOutputTests, ADumpOfTextsThatAreNotUtf8IsValidJsonAndTheTourGoesOn) {
    auto& canvas = MakeCanvas("Canvas");
    auto& label = MakeBox(canvas, "Bad\xC3", {100, 100, 800, 100}).GetGameObject().AddComponent<engine::Text>();
    label.SetText("ok \xFF\xFE end");
    Step();

    const std::filesystem::path dump = dir.Path() / "screen.dump";
    ASSERT_EQ(Run("dump " + dump.string() + "\nexpect-text end\nframes 1\n"), "");

    std::istringstream lines(dir.Read("screen.dump"));
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json json = nlohmann::json::parse(line);  // throws on anything but JSON
        if (json.contains("text")) {
            found = true;
            EXPECT_EQ(json["text"], "ok \uFFFD\uFFFD end");
            EXPECT_EQ(json["path"], "Canvas/Bad\uFFFD");
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(TourOutputTests, APictureOrDumpThatCannotBeWrittenFailsItsLine) {
    dir.Write("a-file", "x");
    struct Case {
        const char* what;
        std::string command;
        std::string file;
    };
    const Case cases[] = {
        {"a full device", "screenshot", "/dev/full"},
        {"below a file", "screenshot", (dir.Path() / "a-file" / "shot.png").string()},
        {"a folder", "screenshot", dir.Path().string()},
        {"a dump on a full device", "dump", "/dev/full"},
        {"a dump below a file", "dump", (dir.Path() / "a-file" / "screen.dump").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LogCapture quiet;
        const std::string noun = c.command == "dump" ? "dump" : "screenshot";
        EXPECT_EQ(Run("frames 1\n" + c.command + " " + c.file + "\nframes 1\n"),
                  "line 2: cannot write the " + noun + " '" + c.file + "'");
    }
}

}  // namespace

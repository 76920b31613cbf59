/*
 * Checks the two stages of a tour script: Parse turns text into commands or throws for a line it
 * cannot read, and Run carries them out against a target. The target here is a recorder that
 * writes each call down as a string, so a whole run can be compared as one ordered list. Problems
 * that depend on the app, such as a missing object, appear only in Run, which returns false and
 * fills in the error.
 */
#include <gmock/gmock.h>

#include "engine/core/Exceptions.h"
#include "engine/tour/TourScript.h"

namespace {

using engine::TourCommand;

// Records what a tour asks of the app, as one line per call.
class RecordingTarget : public engine::ITourTarget {
public:
    void RunFrames(int frames) override { calls.push_back("frames " + std::to_string(frames)); }
    void PushPointer(int phase, engine::Vector2 at) override {
        // Coordinates are cut to whole numbers, so a drag step at 166.67 is recorded as 166.
        calls.push_back("pointer " + std::to_string(phase) + " " + std::to_string(int(at.X)) + "," +
                        std::to_string(int(at.Y)));
    }
    void PushBackKey() override { calls.push_back("back"); }
    // Moving the focus and editing are separate event types and get separate prefixes. Any other
    // event leaves no entry in the list.
    void PushKey(const engine::InputEvent& key) override {
        if (const auto* focus = std::get_if<engine::KeyFocus>(&key))
            calls.push_back("focus key " + std::to_string(static_cast<int>(focus->Key)));
        else if (const auto* press = std::get_if<engine::KeyPress>(&key))
            calls.push_back("edit key " + std::to_string(static_cast<int>(press->Key)));
    }
    void SetFocus(bool f) override { calls.push_back(f ? "focus 1" : "focus 0"); }
    void TypeText(const std::string& t) override { calls.push_back("type " + t); }
    // The comma expression records the call and then reports success.
    bool Screenshot(const std::filesystem::path& f) override { return calls.push_back("shot " + f.string()), true; }
    bool Dump(const std::filesystem::path& f) override { return calls.push_back("dump " + f.string()), true; }
    // A single known name, with a fixed position, lets tests cover both a tap that finds its
    // object and one that does not.
    std::optional<engine::Vector2> FindByName(const std::string& name) override {
        if (name == "LoadedButton") return engine::Vector2{540, 1600};
        return std::nullopt;
    }
    bool AnyActiveTextShows(const std::string& text) override { return text == "Loaded"; }
    // The call is recorded before the answer is given, so a refused address appears in the list as
    // well.
    bool Open(const std::string& address) override {
        calls.push_back("open " + address);
        return address == "addon 7";
    }
    std::vector<std::string> calls;
};

// Waiting 0.5 s becomes 30 frames, that is 60 per second. The drag of 0.05 s therefore takes 3
// moves from y 200 to 100, at 166.67, 133.33 and 100, between its press and its release. Each
// input is followed by one frame so the app can react before the next. The expect-text line leaves
// no entry, since it only asks a question.
TEST(TourScriptTests, CommandsBecomeInputAndFrames) {
    auto script = engine::TourScript::Parse(
        "# start\n"
        "wait 0.5\n"
        "tap-name LoadedButton\n"
        "drag 100 200 100 100 0.05\n"
        "back\n"
        "key shift+tab\n"
        "key end\n"
        "focus 0\n"
        "type Привет мир\n"
        "expect-text Loaded\n"
        "open addon 7\n"
        "screenshot out/menu.png\n");
    RecordingTarget target;
    std::string error;
    ASSERT_TRUE(script.Run(target, error)) << error;
    EXPECT_THAT(
        target.calls,
        testing::ElementsAre("frames 30", "pointer 0 540,1600", "frames 1", "pointer 2 540,1600", "frames 1",
                             "pointer 0 100,200", "frames 1", "pointer 1 100,166", "frames 1", "pointer 1 100,133",
                             "frames 1", "pointer 1 100,100", "frames 1", "pointer 2 100,100", "frames 1", "back",
                             "frames 1", "focus key 1", "frames 1", "edit key 5", "frames 1", "focus 0", "frames 1",
                             "type Привет мир", "frames 1", "open addon 7", "frames 1", "shot out/menu.png"));
}

TEST(TourScriptTests, AFailingCommandStopsTheTourAndNamesItsLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 1\ntap-name Missing\nback\n", "line 2: no active object named 'Missing' to tap"},
        {"\n\nexpect-text Nowhere\n", "line 3: no active text shows 'Nowhere'"},
        {"open addon 99\nback\n", "line 1: the app cannot open 'addon 99'"},
    };
    for (const auto& c : cases) {
        RecordingTarget target;
        std::string error;
        EXPECT_FALSE(engine::TourScript::Parse(c.script).Run(target, error));
        EXPECT_EQ(error, c.error);
        EXPECT_THAT(target.calls, testing::Not(testing::Contains("back")));
    }
}

// These errors are raised by Parse, before a target exists, so a script with a bad line runs none
// of its commands. Limits belong to the argument and not to the number: 3600 seconds are allowed
// for a wait but only 60 for a drag. The frame limit matches the longest wait, 3600 * 60 = 216000.
TEST(TourScriptTests, UnreadableLinesAreRejectedWithTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait soon", "line 1: 'soon' is not a number"},
        {"wait 1\ntap 10", "line 2: 'tap' takes 2 arguments"},
        {"focus 2", "line 1: 'focus' takes 0 or 1"},
        {"key f1", "line 1: unknown key 'f1'"},
        {"jump 1 2", "line 1: unknown command 'jump'"},
        {"screenshot", "line 1: 'screenshot' needs an argument"},
        {"open", "line 1: 'open' needs an argument"},
        // Numbers that would be cast to nonsense instead of running the frames they ask for.
        {"wait -5", "line 1: seconds '-5' is outside 0 .. 3600"},
        {"wait 1e12", "line 1: seconds '1e12' is outside 0 .. 3600"},
        {"wait nan", "line 1: 'nan' is not a number"},
        {"frames 3000000000", "line 1: frames '3000000000' is outside 0 .. 216000"},
        {"frames 2.5", "line 1: frames '2.5' is not a whole number"},
        {"tap 1e30 5", "line 1: x '1e30' is outside -1920 .. 9600"},
        {"drag 0 0 10 -1e9 1", "line 1: y '-1e9' is outside -1920 .. 3840"},
        {"drag 0 0 10 10 1e9", "line 1: seconds '1e9' is outside 0 .. 60"},
    };
    for (const auto& c : cases) {
        try {
            engine::TourScript::Parse(c.script);
            // Reached only when Parse returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "accepted " << c.script;
        } catch (const engine::ArgumentException& e) {
            // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

}  // namespace

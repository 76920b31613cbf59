/*
 * Turns tour text into checked commands and plays them against an ITourTarget. Parse reads the
 * whole text first, so a bad line throws before any command has run. Run then walks the finished
 * list in order, and every step that pushes input is followed by a frame, which lets the app react
 * before the next command. Parse reports errors by throwing, Run by returning false with a
 * message; both name the script line.
 */
#include "engine/tour/TourScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

// Carriage returns count as blank, so a script with Windows line endings reads the same: "back\r"
// becomes "back". A line of blanks only gives an empty string.
std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole word must be consumed: "1.5s" stops at the s and is refused. from_chars also reads
// "inf" and "nan", hence the isfinite check, without which a NaN would slip through both range
// comparisons in NumberIn.
double Number(const std::string& word, int line) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw ArgumentException("line " + std::to_string(line) + ": '" + word + "' is not a number");
    return value;
}

// A number within [low, high]; the range is named in the error.
double NumberIn(const std::string& word, int line, double low, double high, const char* what) {
    const double value = Number(word, line);
    if (value < low || value > high)
        throw ArgumentException(fmt::format("line {}: {} '{}' is outside {} .. {}", line, what, word, low, high));
    return value;
}

// A whole number within [low, high]: counts are never fractions.
int WholeIn(const std::string& word, int line, int low, int high, const char* what) {
    // The range check comes before the cast, so the value is known to fit an int. Whole numbers in
    // other spellings pass: "1e2" gives 100, while "2.5" is refused.
    const double value = NumberIn(word, line, low, high, what);
    if (value != std::floor(value))
        throw ArgumentException(fmt::format("line {}: {} '{}' is not a whole number", line, what, word));
    return static_cast<int>(value);
}

// Points may lie off the logical screen (a drag that overshoots), but not absurdly far. A tour
// may run on a screen as wide as TourScript::MaxScreenWidth.
Vector2 Point(const std::string& x, const std::string& y, int line) {
    // With the current limits x runs from -1920 to 9600 and y from -1920 to 3840.
    return {static_cast<float>(NumberIn(x, line, -TourScript::MaxOffScreen,
                                        TourScript::MaxScreenWidth + TourScript::MaxOffScreen, "x")),
            static_cast<float>(NumberIn(y, line, -TourScript::MaxOffScreen, 1920 + TourScript::MaxOffScreen, "y"))};
}

}  // namespace

TourScript TourScript::Parse(const std::string& text) {
    TourScript script;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the text.
        ++line;
        std::string content = Trim(raw);
        // Only a '#' that opens the line makes a comment; in "type #1" it belongs to the text.
        if (content.empty() || content[0] == '#') continue;
        size_t space = content.find_first_of(" \t");
        std::string verb = content.substr(0, space);
        // A verb without arguments needs its own case: npos + 1 wraps to 0, and substr would hand
        // back the verb as its own argument.
        std::string rest = space == std::string::npos ? std::string() : Trim(content.substr(space + 1));
        // Text commands take rest, which keeps its inner spaces, so "tap-name Big Button" looks
        // for "Big Button". Commands with a fixed number of arguments take the split words.
        auto args = Words(rest);
        // Must run before args is indexed. Surplus words are refused as well as missing ones.
        auto need = [&](size_t n) {
            if (args.size() != n)
                throw ArgumentException("line " + std::to_string(line) + ": '" + verb + "' takes " + std::to_string(n) +
                                        " argument" + (n == 1 ? "" : "s"));
        };
        auto needText = [&] {
            if (rest.empty())
                throw ArgumentException("line " + std::to_string(line) + ": '" + verb + "' needs an argument");
        };
        TourCommand c;
        c.Line = line;
        if (verb == "wait") {
            need(1);
            c.Type = TourCommand::Kind::Wait;
            c.Seconds = NumberIn(args[0], line, 0, MaxSeconds, "seconds");
        } else if (verb == "frames") {
            need(1);
            c.Type = TourCommand::Kind::Frames;
            c.Count = WholeIn(args[0], line, 0, MaxFrames, "frames");
        } else if (verb == "tap") {
            need(2);
            c.Type = TourCommand::Kind::Tap;
            c.From = Point(args[0], args[1], line);
        } else if (verb == "tap-name") {
            needText();
            c.Type = TourCommand::Kind::TapName;
            c.Text = rest;
        } else if (verb == "drag") {
            need(5);
            c.Type = TourCommand::Kind::Drag;
            c.From = Point(args[0], args[1], line);
            c.To = Point(args[2], args[3], line);
            c.Seconds = NumberIn(args[4], line, 0, MaxDragSeconds, "seconds");
        } else if (verb == "back") {
            need(0);
            c.Type = TourCommand::Kind::Back;
        } else if (verb == "key") {
            need(1);
            c.Type = TourCommand::Kind::Key;
            c.Text = args[0];
            // Names match exactly, including case. Input holds the event that Run pushes; Text
            // keeps only the name as written.
            if (args[0] == "tab")
                c.Input = KeyFocus{FocusKey::Next};
            else if (args[0] == "shift+tab")
                c.Input = KeyFocus{FocusKey::Previous};
            else if (args[0] == "space")
                c.Input = KeyFocus{FocusKey::Press};
            else if (args[0] == "enter")
                c.Input = KeyPress{EditKey::Enter};
            else if (args[0] == "left")
                c.Input = KeyPress{EditKey::Left};
            else if (args[0] == "right")
                c.Input = KeyPress{EditKey::Right};
            else if (args[0] == "home")
                c.Input = KeyPress{EditKey::Home};
            else if (args[0] == "end")
                c.Input = KeyPress{EditKey::End};
            else
                throw ArgumentException("line " + std::to_string(line) + ": unknown key '" + args[0] + "'");
        } else if (verb == "focus") {
            need(1);
            if (args[0] != "0" && args[0] != "1")
                throw ArgumentException("line " + std::to_string(line) + ": 'focus' takes 0 or 1");
            c.Type = TourCommand::Kind::Focus;
            // The flag travels in Count as 1 or 0, and Run turns it back into a bool.
            c.Count = args[0] == "1";
        } else if (verb == "type") {
            needText();
            c.Type = TourCommand::Kind::Type;
            c.Text = rest;
        } else if (verb == "screenshot" || verb == "dump") {
            needText();
            c.Type = verb == "dump" ? TourCommand::Kind::Dump : TourCommand::Kind::Screenshot;
            c.Text = rest;
        } else if (verb == "expect-text") {
            needText();
            c.Type = TourCommand::Kind::ExpectText;
            c.Text = rest;
        } else if (verb == "open") {
            needText();
            c.Type = TourCommand::Kind::Open;
            c.Text = rest;
        } else {
            throw ArgumentException("line " + std::to_string(line) + ": unknown command '" + verb + "'");
        }
        script._commands.push_back(std::move(c));
    }
    return script;
}

// An unreadable file throws IOException, a bad line ArgumentException from Parse. An empty file
// gives a script without commands, which Run passes.
TourScript TourScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw IOException("Cannot read the tour '" + file.string() + "'");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// Leaves error untouched on success. Commands after a failed one are not run, and the effects of
// earlier ones stay.
bool TourScript::Run(ITourTarget& target, std::string& error) const {
    constexpr double FrameSeconds = 1.0 / 60.0;
    for (const auto& c : _commands) {
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(c.Line) + ": " + why;
            return false;
        };
        switch (c.Type) {
            case TourCommand::Kind::Wait:
                // Rounds up so a wait is never cut short: 0.02 s is 1.2 frames and runs 2. The
                // small subtraction keeps a rounding error just above a whole number from costing
                // an extra frame; a wait of 0 still gives 0 frames.
                target.RunFrames(static_cast<int>(std::ceil(c.Seconds / FrameSeconds - 1e-9)));
                break;
            case TourCommand::Kind::Frames:
                target.RunFrames(c.Count);
                break;
            case TourCommand::Kind::Tap:
                // Press and release each get their own frame, so the target never receives both
                // within one.
                target.PushPointer(0, c.From);
                target.RunFrames(1);
                target.PushPointer(2, c.From);
                target.RunFrames(1);
                break;
            case TourCommand::Kind::TapName: {
                // Looked up when the command runs, so earlier commands may have created or moved
                // the object. The release reuses this point even if the object moves during the
                // frame between.
                auto at = target.FindByName(c.Text);
                if (!at) return fail("no active object named '" + c.Text + "' to tap");
                target.PushPointer(0, *at);
                target.RunFrames(1);
                target.PushPointer(2, *at);
                target.RunFrames(1);
                break;
            }
            case TourCommand::Kind::Drag: {
                // At least one step, which also keeps the division below from dividing by zero. A
                // drag of 0.5 s makes 30 moves over 32 frames, counting press and release; one of
                // 0 s jumps to the end in a single move.
                int steps = std::max(1, static_cast<int>(std::round(c.Seconds / FrameSeconds)));
                target.PushPointer(0, c.From);
                target.RunFrames(1);
                for (int i = 1; i <= steps; ++i) {
                    float t = static_cast<float>(i) / steps;
                    target.PushPointer(1, c.From + (c.To - c.From) * t);
                    target.RunFrames(1);
                }
                target.PushPointer(2, c.To);
                target.RunFrames(1);
                break;
            }
            case TourCommand::Kind::Back:
                target.PushBackKey();
                target.RunFrames(1);
                break;
            case TourCommand::Kind::Key:
                target.PushKey(c.Input);
                target.RunFrames(1);
                break;
            case TourCommand::Kind::Focus:
                target.SetFocus(c.Count != 0);
                target.RunFrames(1);
                break;
            case TourCommand::Kind::Type:
                target.TypeText(c.Text);
                target.RunFrames(1);
                break;
            case TourCommand::Kind::Screenshot:
                // Screenshot, dump and expect-text run no frames of their own: they see what the
                // commands before them left. Text that appears later needs a wait first, as the
                // check is not repeated.
                if (!target.Screenshot(c.Text)) return fail("cannot write the screenshot '" + c.Text + "'");
                break;
            case TourCommand::Kind::Dump:
                if (!target.Dump(c.Text)) return fail("cannot write the dump '" + c.Text + "'");
                break;
            case TourCommand::Kind::ExpectText:
                if (!target.AnyActiveTextShows(c.Text)) return fail("no active text shows '" + c.Text + "'");
                break;
            case TourCommand::Kind::Open:
                if (!target.Open(c.Text)) return fail("the app cannot open '" + c.Text + "'");
                // Gives the app a frame to show what was opened before the next command looks at
                // it.
                target.RunFrames(1);
                break;
        }
    }
    return true;
}

}  // namespace engine

#pragma once
// Tour scripts: a person's way through the app written down, one command a line, run against
// the headless (or window) host. '#' starts a comment. Coordinates are on the logical screen
// (1080 x 1920 unless the run makes it taller or wider, origin top-left).
//
//   wait SECONDS            run frames for that long
//   frames N                run N frames
//   tap X Y                 press and release at a point
//   tap-name NAME           tap the centre of the first active, raycast-visible object of that name
//   drag X1 Y1 X2 Y2 SECONDS
//   back                    the system back key
//   key NAME                a key: tab, shift+tab, enter, space, left, right, home or end
//   focus 0|1               the app loses / regains the focus
//   type TEXT               text input (the rest of the line, UTF-8)
//   screenshot FILE         PNG of the current frame
//   dump FILE               one JSON object a line for every active object
//   expect-text TEXT        fails unless some active text shows TEXT
//   open ADDRESS            asks the app to show what ADDRESS names (the rest of the line), as a
//                           person would reach it; fails when the app takes no such address. A
//                           tour reaches a given item of a long list this way, where taps would
//                           depend on how the list recycles its rows. The app says which
//                           addresses it takes (HostTourTarget's opener).
//
// A failed command stops the tour; the error names its line. A screenshot or dump that cannot be
// written (a folder that cannot be made, a full disk) is a failed command.
//
// Numbers are checked when the script is read: finite, within the ranges below, and whole where
// they count something (frames). A script that asks for a minus five second wait or three
// billion frames is refused with its line, never run as zero frames.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/input/InputEvents.h"

namespace engine {

struct TourCommand {
    enum class Kind { Wait, Frames, Tap, TapName, Drag, Back, Key, Focus, Type, Screenshot, Dump, ExpectText, Open };
    Kind Type = Kind::Wait;
    int Line = 0;
    double Seconds = 0;
    int Count = 0;
    Vector2 From, To;
    std::string Text;  // name, file or text argument
    InputEvent Input;  // Key: the key's event
};

// What a tour needs from the app it runs against.
class ITourTarget {
public:
    virtual ~ITourTarget() = default;
    virtual void RunFrames(int frames) = 0;               // 60 frames per second of clock time
    virtual void PushPointer(int phase, Vector2 at) = 0;  // 0 down, 1 move, 2 up
    virtual void PushBackKey() = 0;
    virtual void PushKey(const InputEvent& key) = 0;
    virtual void SetFocus(bool hasFocus) = 0;
    virtual void TypeText(const std::string& text) = 0;
    virtual bool Screenshot(const std::filesystem::path& file) = 0;
    virtual bool Dump(const std::filesystem::path& file) = 0;
    // Centre on the logical screen of the first active, raycast-visible object of that name.
    virtual std::optional<Vector2> FindByName(const std::string& name) = 0;
    virtual bool AnyActiveTextShows(const std::string& text) = 0;
    // Shows what the address names; false when the app takes no such address.
    virtual bool Open(const std::string& address) = 0;
};

class TourScript {
public:
    static constexpr double MaxSeconds = 3600;    // a wait: an hour of app time at most
    static constexpr int MaxFrames = 216000;      // frames: the same hour at 60 per second
    static constexpr double MaxDragSeconds = 60;  // a drag's duration
    static constexpr double MaxOffScreen = 1920;  // logical pixels a point may lie off the screen
    static constexpr double MaxScreenWidth = 7680;  // logical pixels, the widest screen a tour runs on

    // Throws ArgumentException("line N: ...") for a line it cannot read.
    static TourScript Parse(const std::string& text);
    static TourScript Load(const std::filesystem::path& file);

    // Runs every command; returns false and fills `error` ("line N: ...") at the first failure.
    bool Run(ITourTarget& target, std::string& error) const;

    const std::vector<TourCommand>& Commands() const { return _commands; }

private:
    std::vector<TourCommand> _commands;
};

}  // namespace engine

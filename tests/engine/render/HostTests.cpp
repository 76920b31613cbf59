/*
 * Runs a whole Host on top of a Runtime, either headless, with frames stepped by hand, or with a
 * real SDL window. Input goes in as SDL events, is translated by the host while it runs a frame,
 * and comes out of the shared InputQueue, where the tests take and check it. Pictures come from
 * Render phase hooks that refill DrawList::Frame(), and are checked through screenshots or the
 * count of presented frames. The queue and the frame list are global and outlive a test, so the
 * fixture empties them.
 */
#include "engine/host/Host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/input/InputEvents.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "test/engine/render/TexturePixels.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

using test::PixelOf;

using test::Green;
using test::Red;

class HostTest : public test::RuntimeFixture {
protected:
    // Tests address events by index, so one left over from an earlier test would shift them all.
    HostTest() { InputQueue::Instance().TakeAll(); }
    ~HostTest() override {
        // A derived destructor's body runs before the base class is destroyed, so this happens
        // before the fixture's own teardown.
        DrawList::Frame().Clear();
        InputQueue::Instance().TakeAll();
    }
};

TEST_F(HostTest, HeadlessRunsManualFramesAtTheFrameRate) {
    Host host(Rt());
    EXPECT_EQ(host.Mode(), HostMode::Headless);
    EXPECT_NE(std::getenv("SDL_VIDEODRIVER"), nullptr);
    host.RunFrames(3);
    EXPECT_EQ(Rt().FrameCount(), 3u);
    // Time moves by 1/60 per frame however long the frame really took, which is why so tight a
    // tolerance holds.
    EXPECT_NEAR(Rt().Time(), 3.0 / 60, 1e-9);
    host.RunSeconds(1);
    // One second at 60 frames per second adds 60 frames to the 3 already run.
    EXPECT_EQ(Rt().FrameCount(), 63u);
    EXPECT_NEAR(Rt().Time(), 63.0 / 60, 1e-9);

    int frames = 0;
    // The count starts at this hook, not at the 63 frames before it. Quit is requested from inside
    // the fifth frame, and no sixth may start.
    Rt().AddPhaseHook(FramePhase::Render, [&] {
        if (++frames == 5) host.RequestQuit();
    });
    host.RunUntilQuit();
    EXPECT_EQ(frames, 5);
    EXPECT_TRUE(host.QuitRequested());
}

TEST_F(HostTest, ScreenshotsShowTheFrameAndTheOverlaysAboveIt) {
    test::TempDir dir;
    Host host(Rt());
    DrawList overlay;
    DrawList::AddOverlay(&overlay);
    Rt().AddPhaseHook(FramePhase::Render, [&] {
        // The hook runs in both frames, so without clearing, the second would add its commands to
        // those of the first.
        DrawList::Frame().Clear();
        DrawList::Frame().SetBackground(Color::Black());
        DrawList::Frame().Fill({0, 0, 100, 100}, Red);
        overlay.Clear();
        overlay.Fill({50, 0, 50, 50}, Green);
    });
    host.RunFrames(2);
    ASSERT_TRUE(host.Screenshot(dir.Path() / "frame.png"));
    // The overlay was registered by its address and is a local object, so it must be taken off
    // before it goes out of scope.
    DrawList::RemoveOverlay(&overlay);

    auto picture = Texture::DecodeFile(dir.Path() / "frame.png");
    // The three points tell the layers apart: x = 10 is in the frame's red square alone, x = 60 is
    // where the overlay covers it from 50 to 99, and (200, 200) is background.
    EXPECT_EQ(PixelOf(*picture, 10, 10), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(*picture, 60, 10), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(PixelOf(*picture, 200, 200), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(host.Renderer().FrameCount(), 1u) << "headless draws only for the screenshot";
}

// The window back end under SDL's dummy video driver: a real SDL window and renderer without a
// display. Events are pushed into SDL's queue as the desktop would deliver them.
class WindowHostTest : public HostTest {
protected:
    // The software renderer needs no graphics hardware, and without vsync no frame waits for a
    // display.
    static HostOptions WindowMode(int width, int height) {
        HostOptions options;
        options.Mode = HostMode::Window;
        options.Window.Width = width;
        options.Window.Height = height;
        options.Window.Kind = RendererKind::Software;
        options.Window.VSync = false;
        options.FramesPerSecond = 1000;  // keep the pacing delay out of the test's time
        return options;
    }

    // Takes the event by value, so the timestamp does not touch the caller's struct, which several
    // tests change and push again. SDL_PushEvent returns 1 on success, 0 when a filter drops the
    // event and a negative number on error. A failed ASSERT leaves this helper but not the test
    // that called it.
    void PushEvent(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // SDL_Event is a union, so just the member that belongs to the type may be filled in.
    SDL_Event Mouse(Uint32 type, int x, int y, uint32_t window) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window;
            e.motion.x = x;
            e.motion.y = y;
            // The mask reports the left button as held in any motion event made here. The first
            // motion in TurnsWindowEventsIntoEngineInput is still expected to be a hover, so the
            // host can't go by this mask alone.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = window;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        return e;
    }
};

TEST_F(WindowHostTest, TurnsWindowEventsIntoEngineInput) {
    // 540 x 960 is the logical screen at half size: window pixels double into logical ones.
    Host host(Rt(), WindowMode(540, 960));
    // The cast is unchecked and relies on WindowMode having chosen the window back end.
    uint32_t window = static_cast<WindowRenderer&>(host.Renderer()).WindowId();
    host.RunFrame();
    // The first frame takes in the window's opening events. Emptying the queue after it makes
    // index 0 the first event pushed below.
    InputQueue::Instance().TakeAll();

    PushEvent(Mouse(SDL_MOUSEMOTION, 10, 10, window));  // no button down: a hover
    PushEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200, window));
    PushEvent(Mouse(SDL_MOUSEMOTION, 110, 220, window));
    PushEvent(Mouse(SDL_MOUSEBUTTONUP, 120, 240, window));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = window;
    // Escape and the Android back key both become BackKey. The plain letter is expected to give no
    // event of its own, as typed text arrives separately as SDL_TEXTINPUT.
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE, SDLK_RETURN, SDLK_a}) {
        key.key.keysym.sym = code;
        PushEvent(key);
    }
    // Tab, Shift+Tab, Space and Shift+Space.
    for (Uint16 shift : {Uint16{0}, Uint16{KMOD_LSHIFT}})
        for (SDL_Keycode code : {SDLK_TAB, SDLK_SPACE}) {
            // Shift is the outer loop, so the order is Tab, Space, Shift+Tab, Shift+Space, at
            // indexes 8 to 11 below.
            key.key.keysym.sym = code;
            key.key.keysym.mod = shift;
            PushEvent(key);
        }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = window;
    // SDL's text field is a fixed array of 32 bytes; this letter takes two bytes in UTF-8 plus the
    // terminator.
    std::strcpy(text.text.text, "ё");
    PushEvent(text);
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    edit.edit.windowID = window;
    std::strcpy(edit.edit.text, "ni");
    edit.edit.start = 2;
    PushEvent(edit);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = window;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    PushEvent(wheel);
    host.RunFrame();

    auto events = InputQueue::Instance().TakeAll();
    // Sixteen SDL events went in; the letter key is the one that leaves nothing behind. An ASSERT,
    // because the lines below index up to 14.
    ASSERT_EQ(events.size(), 15u);
    // The requires test is made at compile time for each event type in the variant, so types
    // without a Position still compile. They give (-1, -1), which matches no expected point, so a
    // wrong type fails the check.
    auto position = [&](size_t i) -> Vector2 {
        return std::visit(
            [](const auto& e) -> Vector2 {
                if constexpr (requires { e.Position; })
                    return e.Position;
                else
                    return {-1, -1};
            },
            events[i]);
    };
    // Gives nullopt for another kind of event, so the comparison fails where std::get would throw.
    auto focusKey = [&](size_t i) {
        return std::holds_alternative<KeyFocus>(events[i]) ? std::optional(std::get<KeyFocus>(events[i]).Key)
                                                           : std::nullopt;
    };
    EXPECT_TRUE(std::holds_alternative<PointerHover>(events[0]));
    EXPECT_EQ(position(0), (Vector2{20, 20}));
    EXPECT_TRUE(std::holds_alternative<PointerDown>(events[1]));
    EXPECT_EQ(position(1), (Vector2{200, 400}));
    EXPECT_TRUE(std::holds_alternative<PointerMove>(events[2]));
    EXPECT_EQ(position(2), (Vector2{220, 440}));
    EXPECT_TRUE(std::holds_alternative<PointerUp>(events[3]));
    EXPECT_EQ(position(3), (Vector2{240, 480}));
    EXPECT_TRUE(std::holds_alternative<BackKey>(events[4]));
    EXPECT_TRUE(std::holds_alternative<BackKey>(events[5]));
    // Checked with ASSERT first, because std::get throws when the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<KeyPress>(events[6]));
    EXPECT_EQ(std::get<KeyPress>(events[6]).Key, EditKey::Backspace);
    EXPECT_EQ(std::get<KeyPress>(events[7]).Key, EditKey::Enter);
    EXPECT_EQ(focusKey(8), FocusKey::Next) << "Tab";
    EXPECT_EQ(focusKey(9), FocusKey::Press) << "Space";
    EXPECT_EQ(focusKey(10), FocusKey::Previous) << "Shift+Tab";
    ASSERT_TRUE(std::holds_alternative<KeyScroll>(events[11]));
    EXPECT_EQ(std::get<KeyScroll>(events[11]).Key, ScrollKey::PageUp) << "Shift+Space";
    ASSERT_TRUE(std::holds_alternative<TextInput>(events[12]));
    EXPECT_EQ(std::get<TextInput>(events[12]).Text, "ё");
    ASSERT_TRUE(std::holds_alternative<TextEditing>(events[13]));
    EXPECT_EQ(std::get<TextEditing>(events[13]).Text, "ni");
    EXPECT_EQ(std::get<TextEditing>(events[13]).Cursor, 2);
    ASSERT_TRUE(std::holds_alternative<Scroll>(events[14]));
    EXPECT_EQ(std::get<Scroll>(events[14]).Delta, (Vector2{0, -120})) << "turned away: the content moves down";
    // The wheel event was given no position. The result is where the pointer was last seen, window
    // point (120, 240) doubled.
    EXPECT_EQ(std::get<Scroll>(events[14]).Position, (Vector2{240, 480}));
}

TEST_F(WindowHostTest, PointerPositionsLandOnTheScreenAWideWindowGets) {
    // A square window: the logical screen is 1920 x 1920, scaled by 1000 / 1920, with no bars,
    // so window x = logical x * 1000 / 1920 across the whole width.
    Host host(Rt(), WindowMode(1000, 1000));
    uint32_t window = static_cast<WindowRenderer&>(host.Renderer()).WindowId();
    // The logical size is read after a frame has run, and the positions below are mapped with it.
    host.RunFrame();
    EXPECT_FLOAT_EQ(Screen::Width(), 1920);
    EXPECT_FLOAT_EQ(Screen::Height(), 1920);
    InputQueue::Instance().TakeAll();
    PushEvent(Mouse(SDL_MOUSEBUTTONDOWN, 500, 500, window));  // the centre of the window
    PushEvent(Mouse(SDL_MOUSEBUTTONUP, 0, 0, window));        // its top-left corner
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = window;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not in pixels: 0.9 * 1920 = 1728 and
    // 0.25 * 1920 = 480.
    finger.tfinger.x = 0.9f;
    finger.tfinger.y = 0.25f;
    PushEvent(finger);
    // The same struct is pushed again, so the finger's id and position match those of the touch
    // that went down.
    finger.type = SDL_FINGERUP;
    PushEvent(finger);
    host.RunFrame();

    auto events = InputQueue::Instance().TakeAll();
    ASSERT_EQ(events.size(), 4u);
    Vector2 centre = std::get<PointerDown>(events[0]).Position;
    // 500 * 1920 / 1000 = 960. One window pixel is 1.92 logical pixels wide, hence the tolerance
    // of 2.
    EXPECT_NEAR(centre.X, 960, 2);
    EXPECT_NEAR(centre.Y, 960, 2);
    Vector2 corner = std::get<PointerUp>(events[1]).Position;
    EXPECT_NEAR(corner.X, 0, 2);
    EXPECT_NEAR(corner.Y, 0, 2);
    Vector2 touch = std::get<PointerDown>(events[2]).Position;
    EXPECT_NEAR(touch.X, 1728, 2) << "beyond the phone's 1080";
    EXPECT_NEAR(touch.Y, 480, 2);
    EXPECT_TRUE(std::holds_alternative<PointerUp>(events[3]));
}

TEST_F(WindowHostTest, FocusChangesReachTheRuntimeAndQuitStopsTheRun) {
    Host host(Rt(), WindowMode(270, 480));
    uint32_t window = static_cast<WindowRenderer&>(host.Renderer()).WindowId();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = window;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    PushEvent(focus);
    // The host reads SDL's queue as it runs, so the focus change shows after the frame.
    host.RunFrame();
    EXPECT_FALSE(Rt().HasFocus());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    PushEvent(focus);
    host.RunFrame();
    EXPECT_TRUE(Rt().HasFocus());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    PushEvent(quit);
    // The quit already waits in SDL's queue when the count is taken, so any frame run by
    // RunUntilQuit would show as a difference.
    uint64_t before = Rt().FrameCount();
    host.RunUntilQuit();
    EXPECT_EQ(Rt().FrameCount(), before) << "at rest the quit arrives in the sleep: no frame runs for it";
}

// A window blocks neither the screen saver nor blanking, and the placement it reports is the one
// the user gave it in a window: through full screen and back, and when it ends in full screen.
TEST_F(WindowHostTest, AWindowLetsTheScreenSaverRunAndKeepsItsWindowedPlacement) {
    Host host(Rt(), WindowMode(540, 960));
    WindowRenderer& window = *host.Window();
    // SDL 2 turns the screen saver off by default when video starts, so it has to be allowed
    // explicitly.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());

    // The new size differs from the 540 x 960 in the options, so a placement that merely repeated
    // the options would fail.
    SDL_SetWindowSize(window.Window(), 600, 1000);
    host.RunFrame();
    auto expectWindowedSize = [&](const char* when) {
        SCOPED_TRACE(when);
        const WindowPlacement placement = window.Placement();
        EXPECT_EQ(placement.Width, 600);
        EXPECT_EQ(placement.Height, 1000);
        EXPECT_FALSE(placement.Maximized);
    };
    expectWindowedSize("resized");
    window.ToggleFullScreen();
    host.RunFrame();
    ASSERT_TRUE(window.IsFullScreen());
    int width = 0, height = 0;
    // Asks SDL for the real size, to show that the window did change while the reported placement
    // stayed.
    SDL_GetWindowSize(window.Window(), &width, &height);
    EXPECT_FALSE(width == 600 && height == 1000) << "full screen has the display's size";
    expectWindowedSize("in full screen");
    window.ToggleFullScreen();
    host.RunFrame();
    ASSERT_FALSE(window.IsFullScreen());
    expectWindowedSize("back from full screen");
}

TEST_F(WindowHostTest, AStillWindowPresentsOnceThenSleepsAndMotionPresentsEveryFrame) {
    Host host(Rt(), WindowMode(270, 480));
    float x = 0;
    bool moving = false;
    // Takes the input out in the frame, as a game would. Queued input asks for a frame, as the
    // BackKey below shows.
    Rt().AddPhaseHook(FramePhase::Input, [] { InputQueue::Instance().TakeAll(); });
    // The list is rebuilt in every frame, even when x has not moved. A still picture is therefore
    // recognised by its content, not by the list being left alone.
    Rt().AddPhaseHook(FramePhase::Render, [&] {
        if (moving) x += 1;
        DrawList::Frame().Clear();
        DrawList::Frame().Fill({x, 0, 100, 100}, Red);
    });
    // The window's first events (shown, exposed) ask for whole frames; then it comes to rest.
    for (int i = 0; i < 10 && host.NeedsFrame(); ++i) host.RunFrame();
    // The loop above is limited to 10 frames, so a window that never came to rest fails here and
    // does not hang the test.
    ASSERT_FALSE(host.NeedsFrame());
    const uint64_t still = host.FramesPresented();
    host.RunFrame();
    EXPECT_EQ(host.FramesPresented(), still) << "the same picture is not drawn again";

    moving = true;
    host.RunFrames(3);
    // x moves by 1 in each of the three frames, so each one has a new picture to present.
    EXPECT_EQ(host.FramesPresented(), still + 3);
    EXPECT_TRUE(host.NeedsFrame()) << "a frame that changed the picture asks for one more";
    moving = false;
    host.RunFrames(2);
    // Two frames ran with x unchanged, so neither adds to the count.
    EXPECT_EQ(host.FramesPresented(), still + 3);
    EXPECT_FALSE(host.NeedsFrame());

    // Input and requests for frames end the rest; so does a window that was exposed.
    InputQueue::Instance().Push(BackKey{});
    EXPECT_TRUE(host.NeedsFrame());
    host.RunFrame();
    EXPECT_FALSE(host.NeedsFrame());
    Rt().RequestFrame();
    EXPECT_TRUE(host.NeedsFrame());
    host.RunFrame();
    EXPECT_FALSE(host.NeedsFrame());
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = static_cast<WindowRenderer&>(host.Renderer()).WindowId();
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    PushEvent(exposed);
    // The event is still in SDL's queue. The wait picks it up and ends, and the exposure then asks
    // for a frame.
    host.WaitForWork(30);
    EXPECT_TRUE(host.NeedsFrame());
    host.RunFrame();
    // Three frames came from the motion and one from the exposure. The frames run for the BackKey
    // and for RequestFrame drew the same picture and presented nothing.
    EXPECT_EQ(host.FramesPresented(), still + 4) << "the exposed window is drawn whole";
}

TEST_F(WindowHostTest, ASleepEndsWhenAnotherThreadPostsOrATimerComesDue) {
    // A window's runtime runs on the real clock: a timer comes due as the wall clock passes.
    runtime.reset();
    // The reset above destroys the fixture's runtime first; assigning alone would keep both alive
    // for a moment. This has to happen before the Host is built, since the host is given the
    // runtime.
    runtime = std::make_unique<Runtime>(RuntimeOptions{.Clock = ClockKind::Real});
    Host host(Rt(), WindowMode(270, 480));
    for (int i = 0; i < 10 && host.NeedsFrame(); ++i) host.RunFrame();
    ASSERT_FALSE(host.NeedsFrame());

    // The post may come before the wait starts or during it, and either way the wait must end.
    std::thread worker([&] { Rt().Post([] {}); });
    host.WaitForWork(30);  // would sleep its whole limit without the wake
    worker.join();
    EXPECT_TRUE(host.NeedsFrame());
    host.RunFrame();
    ASSERT_FALSE(host.NeedsFrame());

    bool fired = false;
    Rt().AddTimer(Rt().Now() + 0.02, [&](WaitOutcome) { fired = true; });
    // A timer that is not due yet asks for no frame. The wait is repeated in a loop because it may
    // end before the timer's time has come.
    EXPECT_FALSE(host.NeedsFrame());
    while (!host.NeedsFrame()) host.WaitForWork(30);
    host.RunFrame();
    EXPECT_TRUE(fired);
    // At 1000 frames per second a frame lasts 0.001 seconds. Counting the sleep would give a delta
    // of about 0.02.
    EXPECT_LE(Rt().DeltaTime(), 1.0 / 1000 + 1e-9) << "the sleep is left out of the frame's delta";
}

TEST_F(WindowHostTest, WindowScreenshotsAreOfTheLogicalScreen) {
    test::TempDir dir;
    Host host(Rt(), WindowMode(540, 960));
    Rt().AddPhaseHook(FramePhase::Render, [] {
        DrawList::Frame().Clear();
        DrawList::Frame().SetBackground(Green);
        // Covers the left half of the logical screen and leaves the right half green.
        DrawList::Frame().Fill({0, 0, 540, 1920}, Red);
    });
    host.RunFrame();
    ASSERT_TRUE(host.Screenshot(dir.Path() / "window.png"));
    auto picture = Texture::DecodeFile(dir.Path() / "window.png");
    // The window is 540 x 960, so a copy of its own pixels would be half this size, and the point
    // (900, 1800) below would lie outside it.
    EXPECT_EQ(picture->Width(), 1080);
    EXPECT_EQ(picture->Height(), 1920);
    EXPECT_EQ(PixelOf(*picture, 100, 100), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelOf(*picture, 900, 1800), (std::array<int, 4>{0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine

#pragma once
// NativeMessageBox: the short system message of the desktop build, drawn by the engine as a
// toast -- a dark pill with white text near the bottom of the logical screen, above every
// canvas -- and written to the log.
//
// The toast is an ordinary scene object named "NativeToast" (a root with its own Canvas at the
// highest sorting order, and children "NativeToastPill" and "NativeToastText"), so tours'
// expect-text and dump see it while it is up. It takes no taps: nothing in it is a raycast
// target and its canvas group lets raycasts through, so what lies below stays tappable.
//
// States (IsShowing()):
//   none     -- before the first Show in a scene; Current() is null
//   showing  -- Show(): the root is active, fully opaque for VisibleSeconds - FadeSeconds, then
//               fading to transparent over FadeSeconds of unscaled time (a time scale of 0,
//               while a full-screen ad is up, does not hold it)
//   hidden   -- the fade ended: the root is inactive; the next Show makes it showing again
// A Show while showing replaces the text and starts the time again from full opacity.
// The object is made on the first Show and lives as long as the scene; pages do not own it.
// Clearing the scene removes it, and the next Show makes a new one.

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;
class Image;
class RectTransform;
class Sequence;
class Text;

class NativeMessageBox final : public Component {
public:
    static constexpr const char* ObjectName = "NativeToast";
    static constexpr int SortingOrder = std::numeric_limits<int>::max();
    static constexpr double VisibleSeconds = 2.5;  // unscaled, from Show until hidden
    static constexpr double FadeSeconds = 0.5;     // the end of VisibleSeconds
    static constexpr float BottomMargin = 240;     // logical pixels, screen bottom to the pill
    static constexpr float MaxWidth = 920;         // logical pixels; longer texts wrap
    static constexpr float FontSize = 40;          // logical pixels

    // Writes `message` to the log (info) and shows it in the toast of the current scene. Main
    // thread. Without a runtime it only logs.
    static void Show(const std::string& message);
    // The toast of the current scene, or null before its first Show.
    static NativeMessageBox* Current();

    std::string Message() const;  // the text shown, or the last one shown
    bool IsShowing() const;
    // The toast's opacity, 0..1: 1 until the fade begins.
    float Alpha() const;

private:
    static NativeMessageBox& Create();
    void Build();
    void Present(const std::string& message);
    // Sizes the pill around the text: one line as wide as it needs, longer ones wrapped.
    void FitPill();

    Ref<CanvasGroup> _group;
    Ref<RectTransform> _pill;
    Ref<RectTransform> _leftCap;
    Ref<RectTransform> _middle;
    Ref<RectTransform> _rightCap;
    Ref<Text> _text;
    std::shared_ptr<Sequence> _fade;
};

}  // namespace engine

/*
 * Holds the safe area and carries out height changes. A new height reaches the area and the stored
 * height first, then the rectangles, and the events last, so listeners read geometry that is
 * already up to date.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Rect g_safeArea{0, 0, LogicalScreenWidth, DefaultLogicalScreenHeight};
}

void Screen::SetHeight(float height) {
    height = std::max(1.0f, height);
    const float previous = LogicalScreenHeight();
    if (height == previous) return;
    // The area changes first, so that nothing laid out below sees the new height with the old area.
    const bool wholeScreen = g_safeArea == Rect{0, 0, LogicalScreenWidth, previous};
    if (wholeScreen) g_safeArea = {0, 0, LogicalScreenWidth, height};
    SetLogicalScreenHeight(height);
    RectTransform::ScreenSizeChanged();
    OnSizeChanged().Invoke();
    if (wholeScreen) OnSafeAreaChanged().Invoke();
}

float Screen::HeightForWindow(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return DefaultLogicalScreenHeight;
    // A 1000 x 2000 window gives 1080 * 2000 / 1000 = 2160; a 1920 x 1080 one gives 608, which is
    // raised to 1920 below.
    const float height =
        std::round(LogicalScreenWidth * static_cast<float>(windowHeight) / static_cast<float>(windowWidth));
    return std::max(DefaultLogicalScreenHeight, height);
}

Event<>& Screen::OnSizeChanged() {
    static Event<> event;
    return event;
}

Rect Screen::SafeArea() { return g_safeArea; }

void Screen::SetSafeArea(const Rect& area) {
    // Setting the same area again raises no event.
    if (area == g_safeArea) return;
    g_safeArea = area;
    OnSafeAreaChanged().Invoke();
}

Event<>& Screen::OnSafeAreaChanged() {
    static Event<> event;
    return event;
}

}  // namespace engine

/*
 * Changes the logical screen size and the safe area and tells subscribers, and picks a logical
 * size to suit a window's shape. Rectangles are laid out anew before the size event fires, so its
 * subscribers read the new layout.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Rect g_safeArea{0, 0, DefaultLogicalScreenWidth, DefaultLogicalScreenHeight};
}

void Screen::SetSize(float width, float height) {
    width = std::max(1.0f, width);
    height = std::max(1.0f, height);
    const float previousWidth = LogicalScreenWidth(), previousHeight = LogicalScreenHeight();
    if (width == previousWidth && height == previousHeight) return;
    // The area changes first, so that nothing laid out below sees the new size with the old area.
    const bool wholeScreen = g_safeArea == Rect{0, 0, previousWidth, previousHeight};
    // An area covering the whole old screen follows the new size; a smaller one is left for
    // SetSafeArea() to replace.
    if (wholeScreen) g_safeArea = {0, 0, width, height};
    SetLogicalScreenSize(width, height);
    RectTransform::ScreenSizeChanged();
    OnSizeChanged().Invoke();
    if (wholeScreen) OnSafeAreaChanged().Invoke();
}

Vector2 Screen::SizeForWindow(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {DefaultLogicalScreenWidth, DefaultLogicalScreenHeight};
    const float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    // The default size is a minimum and only one side grows: if it were 1000 by 2000, a square
    // window would get 2000 by 2000.
    if (aspect * DefaultLogicalScreenHeight >= DefaultLogicalScreenWidth)
        return {std::max(DefaultLogicalScreenWidth, std::round(DefaultLogicalScreenHeight * aspect)),
                DefaultLogicalScreenHeight};
    return {DefaultLogicalScreenWidth,
            std::max(DefaultLogicalScreenHeight, std::round(DefaultLogicalScreenWidth / aspect))};
}

Event<>& Screen::OnSizeChanged() {
    // Made on first use, so subscribing does not depend on static initialisation order.
    static Event<> event;
    return event;
}

Rect Screen::SafeArea() { return g_safeArea; }

void Screen::SetSafeArea(const Rect& area) {
    if (area == g_safeArea) return;
    g_safeArea = area;
    OnSafeAreaChanged().Invoke();
}

Event<>& Screen::OnSafeAreaChanged() {
    static Event<> event;
    return event;
}

}  // namespace engine

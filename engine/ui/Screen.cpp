#include "engine/ui/Screen.h"

namespace engine {
namespace {
Rect g_safeArea{0, 0, LogicalScreenWidth, LogicalScreenHeight};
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

/*
 * Turns the screen's safe area into anchor fractions, on enabling and at each change event until
 * disabled.
 */
#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void SafeArea::OnEnable() {
    Apply();
    _safeAreaChanged = Screen::OnSafeAreaChanged().Listen([this] { Apply(); });
}

void SafeArea::OnDisable() { _safeAreaChanged.Reset(); }

void SafeArea::Apply() {
    const Rect area = Screen::SafeArea();
    RectTransform& rt = GetRectTransform();
    // An area from y 96 to 1920 on a 1920-high screen gives vertical anchors 0.05 and 1.
    rt.SetAnchors({area.XMin() / Screen::Width(), area.YMin() / Screen::Height()},
                  {area.XMax() / Screen::Width(), area.YMax() / Screen::Height()});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}

}  // namespace engine

#include "engine/ui/SafeArea.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

void SafeArea::OnEnable() {
    Apply();
    _subscription = Screen::OnSafeAreaChanged().Subscribe([this] { Apply(); });
}

void SafeArea::OnDisable() {
    Screen::OnSafeAreaChanged().Unsubscribe(_subscription);
    _subscription = {};
}

void SafeArea::Apply() {
    const Rect area = Screen::SafeArea();
    RectTransform& rt = GetRectTransform();
    rt.SetAnchors({area.XMin() / Screen::Width(), area.YMin() / Screen::Height()},
                  {area.XMax() / Screen::Width(), area.YMax() / Screen::Height()});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
}

}  // namespace engine

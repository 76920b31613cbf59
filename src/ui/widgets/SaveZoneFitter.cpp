/*
 * Converts the safe area, once on waking, into anchors that are fractions of the screen size.
 */
#include "ui/widgets/SaveZoneFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace app {

void SaveZoneFitter::Awake() {
    const engine::Rect s = engine::Screen::SafeArea();
    const float w = engine::Screen::Width(), h = engine::Screen::Height();
    engine::RectTransform& rect = engine::RectTransform::Of(GetGameObject());
    // On a screen 2000 high whose safe area starts at 40, the bottom anchor is (40 + 100) / 2000 =
    // 0.07.
    rect.SetAnchorMin({s.X / w, (s.Y + 2 * BannerHeight) / h});
    rect.SetAnchorMax({(s.X + s.Width) / w, (s.Y + s.Height) / h});
}

}  // namespace app

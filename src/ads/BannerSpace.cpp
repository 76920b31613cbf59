#include "ads/BannerSpace.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {
float g_height = 0;
}

float BannerSpace::Height() { return g_height; }

void BannerSpace::SetHeight(float height) {
    height = std::max(0.0f, height);
    if (height == g_height) return;
    g_height = height;
    OnChanged().Invoke();
}

engine::Event<>& BannerSpace::OnChanged() {
    static engine::Event<> event;
    return event;
}

void BannerSpaceFitter::Awake() {
    Apply();
    _changed = BannerSpace::OnChanged().Listen([this] { Apply(); });
}

void BannerSpaceFitter::OnDestroy() { _changed = {}; }

void BannerSpaceFitter::OnParentChanged() { Apply(); }

bool BannerSpaceFitter::IsInsideFittedRoot() const {
    for (auto* object = GetGameObject().Parent(); object; object = object->Parent())
        if (object->GetComponent<BannerSpaceFitter>()) return true;
    return false;
}

void BannerSpaceFitter::Apply() {
    auto* rect = engine::RectTransform::Find(GetGameObject());
    if (!rect) return;
    const float screen = engine::Screen::Height();
    // An overlay on a page lies inside the page's root, which already ends above the strip.
    const float reserved = IsInsideFittedRoot() ? 0 : std::min(BannerSpace::Height(), screen / 2);
    const float bottom = reserved / screen;  // anchor fraction
    // With the bottom anchor at b, a pivot at (1/2 - b) / (1 - b) of the rectangle's height lies
    // at the centre of the canvas, so the anchored position (and the page's local position)
    // means the same with and without the strip.
    const engine::Vector2 min = rect->AnchorMin();
    const engine::Vector2 max = rect->AnchorMax();
    const engine::Vector2 pivot = rect->Pivot();
    rect->SetAnchors({min.X, bottom}, {max.X, 1});
    rect->SetPivot({pivot.X, (0.5f - bottom) / (1 - bottom)});
    const engine::Vector2 size = rect->SizeDelta();
    rect->SetSizeDelta({size.X, 0});
}

}  // namespace app

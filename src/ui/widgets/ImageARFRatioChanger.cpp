/*
 * Sets the fitter's aspect ratio from the current sprite on waking, then again from each sprite
 * the controller announces, until destroyed.
 */
#include "ui/widgets/ImageARFRatioChanger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "loaders/ImageSpriteController.h"

namespace app {
namespace {
// The ratio shown while there is no picture (the image loader clears it while it loads).
constexpr float RatioWithoutSprite = 2;
}  // namespace

void ImageARFRatioChanger::Awake() {
    engine::GameObject& object = GetGameObject();
    _aspectRatioFitter = engine::Ref<engine::AspectRatioFitter>(object.GetComponent<engine::AspectRatioFitter>());
    _controller = engine::Ref<ImageSpriteController>(object.GetComponent<ImageSpriteController>());
    const auto* image = object.GetComponent<engine::Image>();
    // Applied directly because the subscription below only brings later changes; without an image
    // the fallback ratio is used.
    Apply(image ? image->GetSprite() : nullptr);
    if (auto* controller = _controller.Get())
        _subscription = controller->SpriteChanged.Listen([this](const engine::SpritePtr& sprite) { Apply(sprite); });
}

// The listener captures this, so it must not outlive the component.
void ImageARFRatioChanger::OnDestroy() { _subscription.Reset(); }

void ImageARFRatioChanger::Apply(const engine::SpritePtr& sprite) {
    auto* fitter = _aspectRatioFitter.Get();
    if (!fitter) return;
    // A 300 by 200 sprite gives 1.5; a zero height would divide by zero, so it gets the fallback.
    const bool measurable = sprite && sprite->Rect.Height > 0;
    fitter->SetAspectRatio(measurable ? sprite->Rect.Width / sprite->Rect.Height : RatioWithoutSprite);
}

}  // namespace app

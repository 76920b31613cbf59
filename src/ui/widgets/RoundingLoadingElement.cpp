/*
 * Turns an image every frame and, independently of that, tweens its fill amount to the latest
 * reported progress. Update drives the turning, while the fill runs in _fillAnimation, which each
 * new report replaces.
 */
#include "ui/widgets/RoundingLoadingElement.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {

void RoundingLoadingElement::Awake() {
    if (auto* img = image.Get()) _imageTransform = engine::Ref<engine::RectTransform>(img->GetRectTransform());
    _fillAnimation = engine::Sequence::Create();
}

void RoundingLoadingElement::OnStart() { ToBaseState(); }

void RoundingLoadingElement::ToBaseState() {
    if (auto* img = image.Get()) img->SetFillAmount(minFillAmount);
}

void RoundingLoadingElement::Update() {
    // The default speed of 60 gives one degree per frame.
    if (auto* transform = _imageTransform.Get()) transform->Rotate(roundingSpeed / 60.0f);
}

// With the default minimum of 0.05, a report of 0.02 fills to 0.05 and one of 0.4 to 0.4.
void RoundingLoadingElement::UpdateProgress(float value) { StartFill(std::max(value, minFillAmount)); }

void RoundingLoadingElement::StartFill(float target, std::function<void()> onComplete) {
    if (_fillAnimation) _fillAnimation->Kill();
    _fillAnimation = engine::Sequence::Create();
    auto* img = image.Get();
    // Without an image nothing is animated and onComplete is not called.
    if (!img) return;
    auto fill = engine::Tween::FillAmount(*img, target, fillSpeed);
    fill->SetEase(engine::Ease::Linear);
    _fillAnimation->Append(std::move(fill));
    if (onComplete) _fillAnimation->OnComplete(std::move(onComplete));
}

void RoundingLoadingElement::OnDestroy() {
    if (_fillAnimation) _fillAnimation->Kill();
}

}  // namespace app

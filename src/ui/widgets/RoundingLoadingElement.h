#pragma once
// RoundingLoadingElement: a spinning ring. The image turns by roundingSpeed / 60 degrees every
// frame (the speed is per frame, not per second) and its fill amount eases to the reported
// progress, never below minFillAmount. At most one fill tween runs: the previous sequence is
// killed before a new one starts and when the element is destroyed.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {

class RoundingLoadingElement : public engine::Component {
public:
    explicit RoundingLoadingElement(engine::Image* imageValue, float roundingSpeedValue = 60,
                                    float fillSpeedValue = 0.5f, float minFillAmountValue = 0.05f)
        : image(imageValue),
          roundingSpeed(roundingSpeedValue),
          fillSpeed(fillSpeedValue),
          minFillAmount(minFillAmountValue) {}

    // Eases the fill to max(value, minFillAmount) in fillSpeed seconds.
    void UpdateProgress(float value);
    // The fill at minFillAmount.
    void ToBaseState();

    void Awake() override;
    void Start() override { OnStart(); }
    void Update() override;
    void OnDestroy() override;

protected:
    virtual void OnStart();
    // Kills the running fill sequence and starts one tween of the fill amount to `target`.
    void StartFill(float target, std::function<void()> onComplete = {});

    engine::Ref<engine::Image> image;
    float roundingSpeed;
    float fillSpeed;  // seconds
    float minFillAmount;
    engine::Ref<engine::RectTransform> _imageTransform;
    std::shared_ptr<engine::Sequence> _fillAnimation;
};

}  // namespace app

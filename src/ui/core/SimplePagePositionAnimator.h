#pragma once
// SimplePagePositionAnimator: slides a full-screen page's rectangle between positions given as
// fractions of the canvas size (the laid-out size of the parent's rectangle).
//
// A move for a parameter P is a sequence of two tweens, the local x to P's end and then the
// local y to P's end, each for the same duration d with its own curve: the sequence lasts 2 d,
// also when only one axis changes. d = Duration * |E - X| / |E - S| for the scaled start S, end
// E and current position X, so a move that starts part-way takes the remaining fraction.
// Show starts from the show start position; Hide and MoveOut from where the page is; MoveIn
// from the move-in start when nothing was playing, else turning around where the page is.

#include "engine/core/Ref.h"
#include "ui/core/PageAnimatorParameters.h"
#include "ui/core/SimplePageAnimator.h"

namespace engine {
class RectTransform;
}

namespace app {

class SimplePagePositionAnimator : public SimplePageAnimator {
public:
    explicit SimplePagePositionAnimator(SimplePageAnimationParameters animations = {})
        : _animations(std::move(animations)) {}

    const SimplePageAnimationParameters& Animations() const { return _animations; }
    void SetAnimations(SimplePageAnimationParameters animations) { _animations = std::move(animations); }

    void Awake() override;
    void Show() override;
    void Hide() override;
    void MoveOut() override;
    void MoveIn() override;

private:
    engine::Vector2 CanvasSize() const;
    void SetLocalPosition(engine::Vector2 fraction);
    std::shared_ptr<engine::Sequence> BuildMove(const PositionAnimationParameter& parameter);

    SimplePageAnimationParameters _animations;
    engine::Ref<engine::RectTransform> _transform;
};

}  // namespace app

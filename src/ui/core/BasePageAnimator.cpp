/*
 * Keeps one current sequence: Show and Hide kill the old one, then raise their start event; Play
 * stores the next.
 */
#include "ui/core/BasePageAnimator.h"

#include "engine/core/GameObject.h"

namespace app {

void BasePageAnimator::Awake() {
    _nowAnimation = engine::Sequence::Create();
    _nowAnimation->Kill(engine::KillMode::Complete);
}

void BasePageAnimator::OnDestroy() {
    if (_nowAnimation) _nowAnimation->Kill(engine::KillMode::Complete);
}

void BasePageAnimator::KillNowAnimation() {
    if (_nowAnimation) _nowAnimation->Kill(engine::KillMode::Stop);
}

void BasePageAnimator::Show() {
    KillNowAnimation();
    // Activated before the event, so listeners run on an active object.
    GetGameObject().SetActive(true);
    OnShowAnimationStart.Invoke();
}

void BasePageAnimator::Hide() {
    KillNowAnimation();
    OnHideAnimationStart.Invoke();
}

// Does not kill the sequence it replaces, so callers run the base Show or Hide first; otherwise
// the old one would play on untracked.
void BasePageAnimator::Play(std::shared_ptr<engine::Sequence> sequence, std::function<void()> onKilled) {
    engine::Ref<BasePageAnimator> self(this);
    sequence->OnKill([self, onKilled = std::move(onKilled)] {
        if (self) onKilled();
    });
    _nowAnimation = std::move(sequence);
}

}  // namespace app

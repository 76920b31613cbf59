#pragma once
// BasePageAnimator: the animator component every page container carries. It makes the page
// appear (Show) and disappear for good (Hide), raising an event as each starts and ends.
//
// One sequence plays at a time (_nowAnimation). Every operation first kills the current one
// without completing it, which raises that one's end event at once; the end events are raised
// from the sequence's kill callback, so they come both when an animation completes (the tween
// library kills a completed sequence) and when it is cut short. Start events are raised inside
// the call. Hide does not deactivate the object; the page destroys it when the hide ends.
//
// States (of _nowAnimation): none playing -- Show()/Hide() --> playing -- completes or is
// killed --> none playing (its end event raised).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

namespace app {

class BasePageAnimator : public engine::Component {
public:
    engine::Event<> OnShowAnimationStart;
    engine::Event<> OnShowAnimationEnd;
    engine::Event<> OnHideAnimationStart;
    engine::Event<> OnHideAnimationEnd;

    bool IsNowPlayingAnyAnimation() const { return _nowAnimation && _nowAnimation->IsPlaying(); }

    // Creation: _nowAnimation becomes an empty sequence, killed at once with completion.
    void Awake() override;
    // Destruction: kills _nowAnimation with completion, so a pending end event is still raised.
    void OnDestroy() override;
    // Both return at once; the animation runs over the following frames.
    virtual void Show();
    virtual void Hide();

protected:
    void InvokeOnShowAnimationEnd() { Raise(OnShowAnimationEnd); }
    void InvokeOnHideAnimationEnd() { Raise(OnHideAnimationEnd); }
    static void Raise(const engine::Event<>& event) {
        if (event.HasListeners()) event.Invoke();
    }
    // Kills the current sequence without completing it (its end event is raised now).
    void KillNowAnimation();
    // Stores `sequence` as the current one; `onKilled` runs when it is killed, however it ends.
    void Play(std::shared_ptr<engine::Sequence> sequence, std::function<void()> onKilled);

    std::shared_ptr<engine::Sequence> _nowAnimation;
};

}  // namespace app

#pragma once
// AudioToggleButton: a mute switch (toggle on = muted). Switching it sets the app-wide mute
// state; every change of that state, from any switch, sets this toggle, so all switches stay in
// step. It stops following the state when it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace app {

class AudioToggleButton : public engine::Component {
public:
    // The toggle's value-changed listener.
    void ChangeVolume(bool isMute);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnVolumeChange(bool isMute);

    engine::Ref<engine::Toggle> _volumeToggle;
    engine::Subscription _muteSubscription;
    engine::Subscription _toggleSubscription;
};

}  // namespace app

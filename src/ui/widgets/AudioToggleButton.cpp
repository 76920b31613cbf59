/*
 * Ties a toggle to the shared mute state in both directions: the toggle's listener writes the
 * state, and the state's event writes the toggle. Awake must find the toggle before Start reads
 * it.
 */
#include "ui/widgets/AudioToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "ui/widgets/AudioMuteChanger.h"

namespace app {

void AudioToggleButton::Awake() { _volumeToggle = GetGameObject().GetComponent<engine::Toggle>(); }

void AudioToggleButton::Start() {
    AudioMuteChanger& mute = AudioMuteChanger::Instance();
    // Set before this component listens to the toggle, so taking over the current state does not
    // write it back through ChangeVolume.
    if (_volumeToggle) _volumeToggle->SetIsOn(mute.IsMute());
    // The listeners hold a checked reference, so a late call finds it empty.
    engine::Ref<AudioToggleButton> self(this);
    _muteSubscription = mute.OnVolumeChange.Listen([self](bool isMute) {
        if (self) self->OnVolumeChange(isMute);
    });
    if (_volumeToggle)
        _toggleSubscription = _volumeToggle->OnValueChanged.Listen([self](bool isOn) {
            if (self) self->ChangeVolume(isOn);
        });
}

void AudioToggleButton::OnDestroy() {
    _muteSubscription.Reset();
    _toggleSubscription.Reset();
}

void AudioToggleButton::ChangeVolume(bool isMute) { AudioMuteChanger::Instance().SetIsMute(isMute); }

// Setting an equal state raises nothing, so the echo from the other switches ends here.
void AudioToggleButton::OnVolumeChange(bool isMute) {
    if (_volumeToggle) _volumeToggle->SetIsOn(isMute);
}

}  // namespace app

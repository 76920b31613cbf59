/*
 * Start draws the current mute state once and then listens for changes, both through the same
 * handler, so the icon is right before the first change arrives.
 */
#include "ui/widgets/OnAudioMuteSpriteChanger.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/widgets/AudioMuteChanger.h"

namespace app {

void OnAudioMuteSpriteChanger::Awake() { _image = GetGameObject().GetComponent<engine::Image>(); }

void OnAudioMuteSpriteChanger::Start() {
    OnVolumeChange(AudioMuteChanger::Instance().IsMute());
    // The listener checks this reference before using it, in case the component is gone.
    engine::Ref<OnAudioMuteSpriteChanger> self(this);
    _subscription = AudioMuteChanger::Instance().OnVolumeChange.Listen([self](bool isMute) {
        if (self) self->OnVolumeChange(isMute);
    });
}

void OnAudioMuteSpriteChanger::OnDestroy() { _subscription.Reset(); }

void OnAudioMuteSpriteChanger::OnVolumeChange(bool isMute) {
    if (_image) _image->SetSprite(isMute ? volumeOff : volumeOn);
}

}  // namespace app

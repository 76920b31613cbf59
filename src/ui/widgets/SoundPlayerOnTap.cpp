/*
 * Polls the event system every frame and plays the sound once per press, on the audio source of
 * the same object.
 */
#include "ui/widgets/SoundPlayerOnTap.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "ui/widgets/AudioMuteChanger.h"

namespace app {

void SoundPlayerOnTap::Awake() {
    AudioMuteChanger& mute = AudioMuteChanger::Instance();
    // Writing the state back unchanged is deliberate: the setter applies it to the volume.
    mute.SetIsMute(mute.IsMute());
    _audioSource = GetGameObject().GetComponent<engine::AudioSource>();
}

void SoundPlayerOnTap::Update() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !events->PointerWentDownThisFrame()) return;
    if (_audioSource && sound) _audioSource->PlayOneShot(*sound);
}

}  // namespace app

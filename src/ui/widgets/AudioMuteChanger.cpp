/*
 * Keeps the mute state in the engine's global volume and a stored preference, and tells
 * subscribers of every set.
 */
#include "ui/widgets/AudioMuteChanger.h"

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"

namespace app {

engine::ServiceSlot<AudioMuteChanger>& AudioMuteChanger::Slot() {
    static engine::ServiceSlot<AudioMuteChanger> slot([] {
        std::shared_ptr<AudioMuteChanger> made(new AudioMuteChanger());
        // A missing key, or a stored value other than 1, starts unmuted.
        made->SetIsMute(engine::Preferences::HasKey(IsMuteKey) && engine::Preferences::GetInt(IsMuteKey) == 1);
        return made;
    });
    return slot;
}

AudioMuteChanger::AudioMuteChanger() = default;

bool AudioMuteChanger::IsMute() const { return engine::Audio::Volume() < 0.001f; }

void AudioMuteChanger::SetIsMute(bool value) {
    engine::Audio::SetVolume(value ? 0.0f : 1.0f);
    engine::Preferences::SetInt(IsMuteKey, value ? 1 : 0);
    // Raised last, once volume and preference are both written.
    OnVolumeChange.Invoke(value);
}

}  // namespace app

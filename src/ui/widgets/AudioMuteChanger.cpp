/*
 * Keeps one lazily made object through which the mute state is read and set, with the engine's
 * volume as the only state in memory.
 */
#include "ui/widgets/AudioMuteChanger.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"

namespace app {

std::unique_ptr<AudioMuteChanger>& AudioMuteChanger::Slot() {
    static std::unique_ptr<AudioMuteChanger> instance;
    return instance;
}

AudioMuteChanger& AudioMuteChanger::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot.reset(new AudioMuteChanger());
        bool muted = engine::Preferences::HasKey(IsMuteKey) && engine::Preferences::GetInt(IsMuteKey) == 1;
        // The slot is already filled here, so a listener or nested call to Instance() gets this
        // same object.
        slot->SetIsMute(muted);
    }
    return *slot;
}

void AudioMuteChanger::ResetInstance() { Slot().reset(); }

AudioMuteChanger::AudioMuteChanger() = default;

bool AudioMuteChanger::IsMute() const { return engine::Audio::Volume() < 0.001f; }

void AudioMuteChanger::SetIsMute(bool value) {
    // The volume changes before the event, so a listener calling IsMute() sees the new state.
    engine::Audio::SetVolume(value ? 0.0f : 1.0f);
    engine::Preferences::SetInt(IsMuteKey, value ? 1 : 0);
    OnVolumeChange.Invoke(value);
}

}  // namespace app

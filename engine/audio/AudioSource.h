#pragma once
// AudioSource: a scene component that plays sounds, with a clip and a volume of its own.

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    float Volume() const { return _volume; }  // 0..1, times the global volume; default 1
    void SetVolume(float volume) { _volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

    // Plays the source's clip once; nothing without a clip.
    void Play() {
        if (_clip) Audio::PlayOneShot(*_clip, _volume);
    }
    // Plays `clip` once, overlapping whatever else plays; `volumeScale` times the source's volume.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1) { Audio::PlayOneShot(clip, _volume * volumeScale); }

private:
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1;
};

}  // namespace engine

#pragma once
// SoundPlayerOnTap: plays a short sound every time the primary pointer goes down, whatever the
// time scale. Making it applies the stored mute state to the volume.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace app {

class SoundPlayerOnTap : public engine::Component {
public:
    explicit SoundPlayerOnTap(std::shared_ptr<engine::AudioClip> clip) : sound(std::move(clip)) {}

    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<engine::AudioClip> sound;
    engine::Ref<engine::AudioSource> _audioSource;
};

}  // namespace app

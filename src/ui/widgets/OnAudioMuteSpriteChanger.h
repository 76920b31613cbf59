#pragma once
// OnAudioMuteSpriteChanger: the mute icon. Its image shows volumeOff while muted and volumeOn
// otherwise, from its start on and at every change of the mute state. It stops following the
// state when it is destroyed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace app {

class OnAudioMuteSpriteChanger : public engine::Component {
public:
    OnAudioMuteSpriteChanger(engine::SpritePtr volumeOnSprite, engine::SpritePtr volumeOffSprite)
        : volumeOn(std::move(volumeOnSprite)), volumeOff(std::move(volumeOffSprite)) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnVolumeChange(bool isMute);

    engine::SpritePtr volumeOn;
    engine::SpritePtr volumeOff;
    engine::Ref<engine::Image> _image;
    engine::Subscription _subscription;
};

}  // namespace app

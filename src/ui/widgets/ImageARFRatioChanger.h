#pragma once
// ImageARFRatioChanger: keeps the aspect-ratio fitter on its object at the ratio of the image's
// sprite (width / height; 2 without a sprite), following every sprite change announced by the
// ImageSpriteController on the same object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AspectRatioFitter;
class Image;
}  // namespace engine

namespace app {

class ImageSpriteController;

class ImageARFRatioChanger : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(const engine::SpritePtr& sprite);

    engine::Ref<engine::AspectRatioFitter> _aspectRatioFitter;
    engine::Ref<ImageSpriteController> _controller;
    engine::Subscription _subscription;
};

}  // namespace app

#pragma once
// ImageSpriteController: sets the sprite of an image and announces every change.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace app {

class ImageSpriteController : public engine::Component {
public:
    // `image`: the image to drive; null takes the image on the same object when first needed.
    explicit ImageSpriteController(engine::Image* image = nullptr);

    engine::SpritePtr GetSprite();
    // Sets the image's sprite, then raises SpriteChanged with it (null clears the picture).
    void SetSprite(const engine::SpritePtr& value);
    engine::Event<const engine::SpritePtr&> SpriteChanged;

private:
    engine::Image* Image();

    engine::Ref<engine::Image> _image;
};

}  // namespace app

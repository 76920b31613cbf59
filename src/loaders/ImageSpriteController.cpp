/*
 * Puts sprites on an image, looked up on first use, and tells listeners of each one set.
 */
#include "loaders/ImageSpriteController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace app {

ImageSpriteController::ImageSpriteController(engine::Image* image) : _image(image) {}

engine::Image* ImageSpriteController::Image() {
    // A failed lookup is not remembered; the next call searches again.
    if (!_image) _image = engine::Ref<engine::Image>(GetGameObject().GetComponent<engine::Image>());
    return _image.Get();
}

engine::SpritePtr ImageSpriteController::GetSprite() {
    engine::Image* image = Image();
    return image ? image->GetSprite() : nullptr;
}

void ImageSpriteController::SetSprite(const engine::SpritePtr& value) {
    if (engine::Image* image = Image()) image->SetSprite(value);
    // Raised even when there is no image or the sprite is unchanged.
    SpriteChanged.Invoke(value);
}

}  // namespace app

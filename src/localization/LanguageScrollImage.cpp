/*
 * Fills one flag of the strip with a locale's picture and its native name. SetLocale passes
 * ShowFlag everything the loading needs by value, so the component itself is touched only after
 * the last wait, through a Ref tested first.
 */
#include "localization/LanguageScrollImage.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Text.h"
#include "loaders/ImageSpriteController.h"
#include "loaders/SpriteCloner.h"
#include "localization/LocalizedAssetDatabaseExtensions.h"

namespace app {

LanguageScrollImage::LanguageScrollImage(engine::LocalizedSprite sprites, ImageSpriteController* image,
                                         engine::Text* caption)
    : _sprites(std::move(sprites)), _image(image), _caption(caption) {}

// Looked up on first use when the constructor got no controller, then kept; still null if the
// object has none.
ImageSpriteController* LanguageScrollImage::Image() {
    if (!_image) _image = GetGameObject().GetComponent<ImageSpriteController>();
    return _image.Get();
}

engine::Task<> LanguageScrollImage::SetLocale(engine::Locale locale) {
    return ShowFlag(engine::Ref<LanguageScrollImage>(this), _sprites, std::move(locale));
}

engine::Task<> LanguageScrollImage::ShowFlag(engine::Ref<LanguageScrollImage> self, engine::LocalizedSprite sprites,
                                             engine::Locale locale) {
    co_await engine::LocalizationSettings::InitializationOperation();
    engine::Task<engine::SpritePtr> loading =
        LocalizedAssetDatabaseExtensions::GetLocalizedAssetAsync<engine::Sprite>(sprites, locale);
    // A failed load leaves here by exception, before picture or caption has been changed.
    engine::SpritePtr flag = co_await loading;
    if (!self) co_return;
    // The strip shows a copy of its own: the package's sprite stays the package's.
    if (ImageSpriteController* image = self->Image()) image->SetSprite(SpriteCloner::Clone(flag));
    // Independent of the picture: a flag without an image controller still gets its caption, and
    // the reverse.
    if (engine::Text* caption = self->_caption.Get()) caption->SetText(std::string(locale.NativeName()));
}

}  // namespace app

#pragma once
// LanguageScrollImage: one flag of the language strip. SetLocale shows the flag of a locale --
// the variant of the flag entry (a sprite-table entry) for that locale -- and, when the template
// gives it a caption, the language's own name under it, so that a flag that stands for more than
// one country still reads at a glance.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizedSprite.h"

namespace engine {
class Text;
}

namespace app {

class ImageSpriteController;

class LanguageScrollImage : public engine::Component {
public:
    // `sprites`: the flag entry. `image`: shows the flag; null takes the one on this object when
    // first needed. `caption`: optional, gets the language's native name.
    explicit LanguageScrollImage(engine::LocalizedSprite sprites = {}, ImageSpriteController* image = nullptr,
                                 engine::Text* caption = nullptr);

    // Awaits the package's initialization, loads the flag of `locale` and shows a copy of it.
    // Fails with the lookup's error (KeyNotFoundException, IOException) for a missing flag; ends
    // without touching anything when the component is destroyed meanwhile.
    engine::Task<> SetLocale(engine::Locale locale);

private:
    static engine::Task<> ShowFlag(engine::Ref<LanguageScrollImage> self, engine::LocalizedSprite sprites,
                                   engine::Locale locale);
    ImageSpriteController* Image();

    engine::LocalizedSprite _sprites;
    engine::Ref<ImageSpriteController> _image;
    engine::Ref<engine::Text> _caption;
};

}  // namespace app

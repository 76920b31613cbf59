/*
 * Builds one fixed-size screenshot slot: the rectangle is created under the given parent and
 * sized, then PictureSlot fills it in and supplies the image loader that is returned.
 */
#include "scene/templates/PageTemplates.h"

#include "loaders/ImageLoader.h"
#include "scene/templates/TemplateParts.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<ImageLoader> PageTemplates::Screenshot() {
    return engine::Template<ImageLoader>([](GameObject* parent) -> ImageLoader& {
        auto& slot = RectTransform::Create("Screenshot", parent);
        slot.SetSizeDelta({ScreenshotWidth, ScreenshotHeight});
        return PictureSlot(slot, PictureDetail::Framed);
    });
}

}  // namespace app

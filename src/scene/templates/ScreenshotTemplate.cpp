#include "scene/templates/PageTemplates.h"

#include "loaders/ImageLoader.h"
#include "scene/templates/TemplateParts.h"

namespace app {

namespace kit = uikit;
using engine::GameObject;
using engine::LocalizedString;
using engine::RectTransform;
using engine::TextAlignH;
using kit::AddonsList;
using kit::Clear;
using kit::LocalizedButton;
using kit::LocalizedLabel;
using kit::PageHeader;
using kit::PageRoot;
using kit::PictureDetail;
using kit::PictureSlot;
using kit::RectOf;
using kit::VerticalScroll;
using namespace parts;

engine::Template<ImageLoader> PageTemplates::Screenshot() {
    return engine::Template<ImageLoader>([](GameObject* parent) -> ImageLoader& {
        auto& slot = RectTransform::Create("Screenshot", parent);
        slot.SetSizeDelta({ScreenshotWidth, ScreenshotHeight});
        return PictureSlot(slot, PictureDetail::Framed);
    });
}

}  // namespace app

#include "scene/templates/PageTemplates.h"

#include "engine/ui/Canvas.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/CanvasObject.h"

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

engine::Template<CanvasObject> PageTemplates::Canvas() {
    return engine::Template<CanvasObject>([](GameObject* parent) -> CanvasObject& {
        auto& root = RectTransform::Create("PageCanvas", parent);
        root.GetGameObject().AddComponent<engine::Canvas>();
        return root.GetGameObject().AddComponent<CanvasObject>();
    });
}

}  // namespace app

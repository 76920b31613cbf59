/*
 * Builds the root object for pages: one node carrying the engine's canvas and, added after it, the
 * CanvasObject that the template returns to its caller.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/ui/Canvas.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/CanvasObject.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<CanvasObject> PageTemplates::Canvas() {
    return engine::Template<CanvasObject>([](GameObject* parent) -> CanvasObject& {
        auto& root = RectTransform::Create("PageCanvas", parent);
        root.GetGameObject().AddComponent<engine::Canvas>();
        return root.GetGameObject().AddComponent<CanvasObject>();
    });
}

}  // namespace app

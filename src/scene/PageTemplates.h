#pragma once
// The templates of the canvas and of the page containers: what an editor would hold as prefabs.
// Each returns a factory that builds a fresh object tree and returns its root component.

#include "engine/core/Template.h"
#include "scene/AnimationSettings.h"

namespace app {

class CanvasObject;
class StartLoadingPageElementsContainer;
class MainMenuPageElementsContainer;

struct PageTemplates {
    static engine::Template<CanvasObject> Canvas();
    static engine::Template<StartLoadingPageElementsContainer> StartLoadingPage(const AnimationSettings& animations);
    static engine::Template<MainMenuPageElementsContainer> MainMenuPage(const AnimationSettings& animations);
};

}  // namespace app

/*
 * Creates the object that carries the two event executors, then reads the packaged ad settings and
 * hands them to the ads controller on an object of its own.
 */
#include "scene/AppScene.h"

#include "ads/AdsController.h"
#include "ads/GeneralAdSettings.h"
#include "app/EventExecutorInUpdate.h"
#include "app/EventExecutorOnAppFocus.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"

namespace app {

void AppScene::Compose() {
    auto& services = engine::GameObject::Create("AppServices");
    services.AddComponent<EventExecutorInUpdate>();
    services.AddComponent<EventExecutorOnAppFocus>();

    auto settings = GeneralAdSettings::Load(engine::Paths::PackagedAssetsFolder() / GeneralAdSettings::AssetKey);
    engine::GameObject::Create("AdsController").AddComponent<AdsController>(std::move(settings));
}

}  // namespace app

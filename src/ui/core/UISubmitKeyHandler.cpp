/*
 * Turns Enter into one press of the answer button of the box in front. The update ends early
 * without a key press, with time stopped or with no overlay on the top page.
 */
#include "ui/core/UISubmitKeyHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRenderer.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UISimplePage.h"

namespace app {

void UISubmitKeyHandler::Update() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !events->SubmitKeyPressedThisFrame()) return;
    if (engine::Runtime::Current().TimeScale() == 0) return;
    std::shared_ptr<UISimplePage> top = SimplePageStack::PageStack().Last();
    if (!top || !top->LocalPageStack().Last()) return;
    // The box draws above its page, so its button is the last of the names in draw order.
    engine::Button* main = nullptr;
    for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder()) {
        if (std::find(MainButtonNames.begin(), MainButtonNames.end(), object->Name()) == MainButtonNames.end())
            continue;
        // Each match overwrites the one before: with OkButton drawn first and YesButton later,
        // YesButton stays. A button that is not interactable leaves the earlier match in place.
        if (auto* button = object->GetComponent<engine::Button>(); button && button->IsInteractable()) main = button;
    }
    if (main) main->Press();
}

}  // namespace app

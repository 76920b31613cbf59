/*
 * Finds a button by its object's name and presses at most one per Update. With no overlay open,
 * the search stays inside the top page's container and takes the first match that can hold the
 * focus. With an overlay open, it goes through everything drawn and keeps the last match, falling
 * back to the page search on the overlay.
 */
#include "ui/core/UISubmitKeyHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UISimplePage.h"

namespace app {

void UISubmitKeyHandler::PressPageMainButton(UIBasePage& page) {
    engine::RectTransform* root = page.Transform();
    if (!root) return;
    for (engine::Button* button : root->GetGameObject().GetComponentsInChildren<engine::Button>()) {
        const std::string& name = button->GetGameObject().Name();
        if (std::find(PageMainButtonNames.begin(), PageMainButtonNames.end(), name) == PageMainButtonNames.end())
            continue;
        if (engine::FocusOrder::CanHoldFocus(*button)) {
            button->Press();
            return;
        }
    }
}

void UISubmitKeyHandler::Update() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !events->SubmitKeyPressedThisFrame()) return;
    if (engine::Runtime::Current().TimeScale() == 0) return;
    std::shared_ptr<UISimplePage> top = SimplePageStack::PageStack().Last();
    if (!top) return;
    if (!top->LocalPageStack().Last()) {
        PressPageMainButton(*top);
        return;
    }
    // The box draws above its page, so its button is the last of the names in draw order.
    engine::Button* main = nullptr;
    for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder()) {
        if (std::find(MainButtonNames.begin(), MainButtonNames.end(), object->Name()) == MainButtonNames.end())
            continue;
        // There is no break here: a later match replaces an earlier one, so of two open boxes with
        // a YesButton the one drawn on top gets the press.
        if (auto* button = object->GetComponent<engine::Button>(); button && button->IsInteractable()) main = button;
    }
    if (main)
        main->Press();
    else
        PressPageMainButton(*top->LocalPageStack().Last());
}

}  // namespace app

#pragma once
// What the benchmarks that drive the whole app share: finding a named object on screen and its
// button when it would take a press now. Each benchmark keeps its own loop around them (the
// runtime's, a window host's, one that times every frame).

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRenderer.h"

namespace bench {

// The first active object of that name, in draw order; null when none is shown.
inline engine::GameObject* ActiveNamed(std::string_view name) {
    for (engine::GameObject* object : engine::UIRenderer::ObjectsInDrawOrder())
        if (object->Name() == name) return object;
    return nullptr;
}

// The button of the first active object of that name when it takes a press now, else null.
inline engine::Button* ReadyButton(std::string_view name) {
    engine::GameObject* object = ActiveNamed(name);
    engine::Button* button = object && object->ActiveInHierarchy() ? object->GetComponent<engine::Button>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

}  // namespace bench

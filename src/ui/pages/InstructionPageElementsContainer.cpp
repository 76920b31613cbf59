/*
 * Holds the widgets, templates and block lists of an instruction page and turns a list into
 * visible blocks. The page first picks a list getter by kind with ContentElementsFor, then calls
 * it on its container and passes the result to AddContent. SetWidgets must come before that, as
 * AddContent adds nothing without a scroll view.
 */
#include "ui/pages/InstructionPageElementsContainer.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace app {

void InstructionPageElementsContainer::SetWidgets(Widgets widgets) {
    _backButton = widgets.BackButton;
    _textScrollRect = widgets.TextScrollRect;
    _textTemplate = std::move(widgets.TextTemplate);
    _imageTemplate = std::move(widgets.ImageTemplate);
    _mcaddonContentElements = std::move(widgets.McaddonContentElements);
    _mcworldContentElements = std::move(widgets.McworldContentElements);
    _mcskinsContentElements = std::move(widgets.McskinsContentElements);
}

InstructionPageElementsContainer::ContentElementsGetter InstructionPageElementsContainer::ContentElementsFor(
    InstructionType type) {
    switch (type) {
        case InstructionType::Addon:
            return &InstructionPageElementsContainer::McaddonContentElements;
        case InstructionType::World:
            return &InstructionPageElementsContainer::McworldContentElements;
        case InstructionType::Skins:
            return &InstructionPageElementsContainer::McskinsContentElements;
        case InstructionType::Shaders:
            // Leaves the switch for the throw below, which also catches numbers cast to the enum
            // that match no case.
            break;
    }
    throw engine::ArgumentOutOfRangeException("_instructionType", "Not expected instruction value");
}

void InstructionPageElementsContainer::AddContent(const ContentElements& elements) {
    engine::ScrollRect* scroll = _textScrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    engine::GameObject* parent = &content->GetGameObject();
    // Existing children are kept, so blocks add up over calls. For example, the records text,
    // picture, both, neither give three blocks: text, picture, text.
    for (const InstructionComponent& element : elements) {
        if (element.IsText())
            _textTemplate.Instantiate(parent).SetStringReference(element.Text);
        else if (element.IsImage())
            _imageTemplate.Instantiate(parent).SetSprite(element.Image);
    }
}

}  // namespace app

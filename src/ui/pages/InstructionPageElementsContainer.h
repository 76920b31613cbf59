#pragma once
// InstructionPageElementsContainer: what the short and the long instruction pages' containers
// share. The template sets a vertical scroll view whose content stacks the blocks, a template
// for text blocks and one for image blocks, and one ordered list of blocks per kind of content
// (add-on packs, worlds, skins). There is no list for shaders: ContentElementsFor rejects that
// kind, as it rejects any value outside the three.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "ui/core/SimplePageElementsContainer.h"
#include "ui/pages/InstructionComponent.h"
#include "ui/pages/InstructionType.h"

namespace engine {
class Image;
class LocalizedTextBinding;
}  // namespace engine

namespace app {

class InstructionPageElementsContainer : public SimplePageElementsContainer {
public:
    using ContentElements = std::vector<InstructionComponent>;
    // One of the three list accessors below.
    using ContentElementsGetter = const ContentElements& (InstructionPageElementsContainer::*)() const;

    struct Widgets {
        engine::Button* BackButton = nullptr;
        engine::ScrollRect* TextScrollRect = nullptr;
        engine::Template<engine::LocalizedTextBinding> TextTemplate;
        engine::Template<engine::Image> ImageTemplate;
        ContentElements McaddonContentElements;
        ContentElements McworldContentElements;
        ContentElements McskinsContentElements;
    };
    // Template building only.
    void SetWidgets(Widgets widgets);

    engine::Button* BackButton() const { return _backButton.Get(); }
    engine::ScrollRect* TextScrollRect() const { return _textScrollRect.Get(); }
    // A text block: a rich-text widget with the localization package's binding on it.
    const engine::Template<engine::LocalizedTextBinding>& TextTemplate() const { return _textTemplate; }
    const engine::Template<engine::Image>& ImageTemplate() const { return _imageTemplate; }
    const ContentElements& McaddonContentElements() const { return _mcaddonContentElements; }
    const ContentElements& McworldContentElements() const { return _mcworldContentElements; }
    const ContentElements& McskinsContentElements() const { return _mcskinsContentElements; }

    // The list that explains `type`. Throws engine::ArgumentOutOfRangeException (parameter
    // "_instructionType", "Not expected instruction value") for Shaders and for any value
    // outside 0..2; it needs no container, so a page can refuse a kind before making one.
    static ContentElementsGetter ContentElementsFor(InstructionType type);

    // Appends one block per record to the scroll view's content, in order: a copy of the text
    // template showing the record's text, or a copy of the image template showing its picture.
    // Records with neither are skipped.
    void AddContent(const ContentElements& elements);

private:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::ScrollRect> _textScrollRect;
    engine::Template<engine::LocalizedTextBinding> _textTemplate;
    engine::Template<engine::Image> _imageTemplate;
    ContentElements _mcaddonContentElements;
    ContentElements _mcworldContentElements;
    ContentElements _mcskinsContentElements;
};

}  // namespace app

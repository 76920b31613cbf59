#include "ui/pages/InstructionPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/pages/LongInstructionPage.h"
#include "ui/pages/ShortInstructionPage.h"

namespace app {

template <typename Container>
Container* InstructionPage<Container>::ElementsContainer() {
    if (IsDisposed()) return nullptr;
    if (auto* existing = _elementsContainer.Get()) return existing;
    if (!Creator) return nullptr;
    Container& container = Creator->Create();
    _elementsContainer = &container;
    WireElementsContainer(container);
    return &container;
}

template <typename Container>
void InstructionPage<Container>::WireElementsContainer(Container& container) {
    if (engine::Button* back = container.BackButton()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        back->OnClick.Subscribe([weak] {
            if (auto self = weak.lock()) self->OnEscapePressed();
        });
    }
}

template <typename Container>
void InstructionPage<Container>::SetInstructionType(app::InstructionType value) {
    _instructionType = value;
    const auto list = Container::ContentElementsFor(value);
    if (Container* container = ElementsContainer()) container->AddContent((container->*list)());
}

template <typename Container>
void InstructionPage<Container>::Dispose() {
    UISimplePage::Dispose();
    if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
}

template class InstructionPage<ShortInstructionPageElementsContainer>;
template class InstructionPage<LongInstructionPageElementsContainer>;

}  // namespace app

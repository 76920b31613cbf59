/*
 * Defines the members shared by the short and long instruction pages and instantiates them for
 * both.
 */
#include "ui/pages/InstructionPage.h"

#include "ui/pages/LongInstructionPage.h"
#include "ui/pages/ShortInstructionPage.h"

namespace app {

template <typename Container, typename Page>
void InstructionPage<Container, Page>::Wire(Container& container) {
    this->BackOnClick(container.BackButton());
}

template <typename Container, typename Page>
void InstructionPage<Container, Page>::SetInstructionType(app::InstructionType value) {
    _instructionType = value;
    const auto list = Container::ContentElementsFor(value);
    // The getter is a member pointer, called here on this page's container: World, for example,
    // yields McworldContentElements().
    if (Container* container = this->ElementsContainer()) container->AddContent((container->*list)());
}

// The definitions live in this source, so another page type needs its own line here to link.
template class InstructionPage<ShortInstructionPageElementsContainer, ShortInstructionPage>;
template class InstructionPage<LongInstructionPageElementsContainer, LongInstructionPage>;

}  // namespace app

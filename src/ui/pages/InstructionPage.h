#pragma once
// InstructionPage<Container, Page>: what the short and the long instruction pages (Page) share.
// Both are full-screen pages with a container of their own (PlainPage.h) that explain how to
// install one kind of content; setting the kind (SetInstructionType) builds the page's content
// from the container's list for that kind.
//
// States: constructed -> kind set (content built, normally right after construction) -> shown
// -> ... -> disposed, as every full-screen page (UISimplePage.h). Setting the kind again
// appends a second copy of the content. A kind without a list (Shaders, or a value outside
// 0..2) throws before the container is made, so a page that refused its kind is never shown.
//
// Each page has its own static Creator, registered by the page's creator component. Owned by
// std::shared_ptr, as every page.

#include <memory>

#include "ui/core/SimplePageStack.h"
#include "ui/pages/InstructionType.h"
#include "ui/pages/PlainPage.h"

namespace app {

template <typename Container, typename Page>
class InstructionPage : public PlainPage<Container, Page> {
public:
    explicit InstructionPage(SimplePageStack& mainPageStack) : PlainPage<Container, Page>(mainPageStack) {}

    app::InstructionType InstructionType() const { return _instructionType; }
    // Stores the kind and appends the content of its list. Throws
    // engine::ArgumentOutOfRangeException ("Not expected instruction value") for a kind without
    // a list; the container is then left alone.
    void SetInstructionType(app::InstructionType value);

protected:
    // Wires a new container: the back button to the back-key handling. Pages with more
    // buttons add theirs.
    void Wire(Container& container) override;

private:
    app::InstructionType _instructionType = app::InstructionType::Addon;
};

// Makes a page of `Page` on `stack` for `type` and shows it on top. Throws (and shows nothing)
// when the page refuses the kind.
template <typename Page>
void OpenInstructionPage(SimplePageStack& stack, InstructionType type) {
    auto page = std::make_shared<Page>(stack);
    page->SetInstructionType(type);
    stack.ShowLast(page);
}

}  // namespace app

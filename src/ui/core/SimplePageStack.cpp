/*
 * Drives the pages' transitions: a covered page moves out before the new one shows, and an
 * uncovered page moves in after the one above it starts to hide. ShowLast makes its checks before
 * its first change, so a rejected page leaves the top page untouched.
 */
#include "ui/core/SimplePageStack.h"

#include "engine/core/Exceptions.h"
#include "ui/core/UISimplePage.h"

namespace app {

SimplePageStack& SimplePageStack::PageStack() {
    static SimplePageStack stack;
    return stack;
}

void SimplePageStack::ShowLast(const std::shared_ptr<UISimplePage>& pageToShow) {
    if (!pageToShow) throw engine::ArgumentException("SimplePageStack.ShowLast: the page is null");
    if (pageToShow->IsDisposed())
        throw engine::ArgumentException(
            "SimplePageStack.ShowLast: the page was disposed; pages are made for one visit");
    if (pageToShow->IsInStack()) throw engine::ArgumentException("SimplePageStack.ShowLast: the page is already shown");
    if (!_pageStack.empty()) {
        // Held here: moving out ends the top page's current animation, whose handlers may run
        // page code.
        std::shared_ptr<UISimplePage> top = _pageStack.back();
        top->MoveOut();
    }
    _pageStack.push_back(pageToShow);
    pageToShow->Show();
}

void SimplePageStack::HideLast() {
    if (_pageStack.empty()) throw engine::InvalidOperationException("SimplePageStack.HideLast: the stack is empty");
    // This pointer takes over the stack's reference and keeps the page alive through Hide. The
    // page leaves the list first, so code run by Hide already sees the page below as Last().
    std::shared_ptr<UISimplePage> page = std::move(_pageStack.back());
    _pageStack.pop_back();
    page->Hide();
    if (!_pageStack.empty()) {
        std::shared_ptr<UISimplePage> top = _pageStack.back();
        top->MoveIn();
    }
}

}  // namespace app

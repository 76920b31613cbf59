/*
 * Keeps the overlays in opening order and drives their Show and Hide. Every check comes before the
 * list is touched, so a rejected call leaves the stack as it was.
 */
#include "ui/core/LocalPageStack.h"

#include "engine/core/Exceptions.h"
#include "ui/core/UIBasePage.h"

namespace app {

void LocalPageStack::ShowLast(const std::shared_ptr<UIBasePage>& pageToShow) {
    if (!pageToShow) throw engine::ArgumentException("LocalPageStack.ShowLast: the page is null");
    if (pageToShow->IsDisposed())
        throw engine::ArgumentException("LocalPageStack.ShowLast: the page was disposed; pages are made for one visit");
    if (pageToShow->IsInStack()) throw engine::ArgumentException("LocalPageStack.ShowLast: the page is already shown");
    // Pushed before Show, so code that Show runs already finds the page on top.
    _pageStack.push_back(pageToShow);
    pageToShow->Show();
}

void LocalPageStack::HideLast() {
    if (_pageStack.empty()) throw engine::InvalidOperationException("LocalPageStack.HideLast: the stack is empty");
    // The local pointer keeps the page alive through Hide once the list has dropped it.
    std::shared_ptr<UIBasePage> page = std::move(_pageStack.back());
    _pageStack.pop_back();
    page->Hide();
}

}  // namespace app

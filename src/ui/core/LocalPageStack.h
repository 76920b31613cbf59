#pragma once
// LocalPageStack: the overlays opened over one full-screen page, owned by that page. Showing and
// hiding an overlay moves nothing in or out: the parent page and the overlays below stay as they
// are. Enumeration goes from the bottom to the top. Main thread only.

#include <cstddef>
#include <list>
#include <memory>

namespace app {

class UIBasePage;

class LocalPageStack {
public:
    using Pages = std::list<std::shared_ptr<UIBasePage>>;

    LocalPageStack() = default;
    LocalPageStack(const LocalPageStack&) = delete;
    LocalPageStack& operator=(const LocalPageStack&) = delete;

    // Puts `pageToShow` on top and shows it. Throws ArgumentException for a null page, a
    // disposed one or one that is already in a stack, without changing anything.
    void ShowLast(const std::shared_ptr<UIBasePage>& pageToShow);
    // Takes the top overlay off and hides it. Throws InvalidOperationException on an empty
    // stack, changing nothing.
    void HideLast();

    // The top overlay, or null on an empty stack.
    std::shared_ptr<UIBasePage> Last() const { return _pageStack.empty() ? nullptr : _pageStack.back(); }
    size_t Count() const { return _pageStack.size(); }
    bool IsEmpty() const { return _pageStack.empty(); }
    Pages::const_iterator begin() const { return _pageStack.begin(); }
    Pages::const_iterator end() const { return _pageStack.end(); }

private:
    Pages _pageStack;  // front: bottom, back: top
};

}  // namespace app

#pragma once
// SimplePageStack: the stack of full-screen pages. The top page is shown and takes input; the
// pages below stay alive but are moved out (their containers inactive and taking no input) until
// the pages above them are hidden again. Enumeration goes from the bottom to the top.
//
// Order of the calls, which the pages built on it rely on:
//   ShowLast(B) over A:  A.MoveOut(), then B is appended, then B.Show().
//   HideLast() of B:     B is removed, B.Hide() (which may request an interstitial), then
//                        A.MoveIn(). B is disposed later, when its hide animation ends.
//
// The app has one main stack, PageStack(). Main thread only.

#include <cstddef>
#include <list>
#include <memory>

namespace app {

class UISimplePage;

class SimplePageStack {
public:
    using Pages = std::list<std::shared_ptr<UISimplePage>>;

    // The one main page stack of the app, made at the first use.
    static SimplePageStack& PageStack();

    SimplePageStack() = default;
    SimplePageStack(const SimplePageStack&) = delete;
    SimplePageStack& operator=(const SimplePageStack&) = delete;

    // Moves the current top page out (if any), puts `pageToShow` on top and shows it. Throws
    // ArgumentException for a null page, a disposed one or one that is already in a stack,
    // without changing anything.
    void ShowLast(const std::shared_ptr<UISimplePage>& pageToShow);
    // Takes the top page off and hides it, then moves the new top page in (if any). Throws
    // InvalidOperationException on an empty stack, changing nothing.
    void HideLast();

    // The top page, or null on an empty stack.
    std::shared_ptr<UISimplePage> Last() const { return _pageStack.empty() ? nullptr : _pageStack.back(); }
    size_t Count() const { return _pageStack.size(); }
    bool IsEmpty() const { return _pageStack.empty(); }
    Pages::const_iterator begin() const { return _pageStack.begin(); }
    Pages::const_iterator end() const { return _pageStack.end(); }

    // Forgets every page without hiding or disposing it: for a scene that is being torn down
    // (the pages' containers go with it), never for navigation.
    void Clear() { _pageStack.clear(); }

private:
    Pages _pageStack;  // front: bottom, back: top
};

}  // namespace app

#pragma once
// RegisteringCreator<Page, Container>: the creator component of one page class. It makes the
// page's containers like every creator (BaseCreator.h) and is the page's static Creator for as
// long as it exists: it registers itself when it is created (Awake) and clears the field when it
// is destroyed, unless another creator has taken the field since. Page has
// `static ICreation<Container>* Creator`.
//
// Each page's header of creators names its instantiation (`using MainMenuPageCreator = ...`), so
// the scene composes creators by the page's own name.

#include "ui/core/BaseCreator.h"

namespace app {

template <typename Page, typename Container>
class RegisteringCreator : public BaseCreator<Container> {
public:
    using BaseCreator<Container>::BaseCreator;

    void Awake() override { Page::Creator = this; }
    void OnDestroy() override {
        if (Page::Creator == this) Page::Creator = nullptr;
    }
};

}  // namespace app

#pragma once
// PlainPage: a full-screen page with a container of its own (ContainerPage.h).

#include "ui/core/UISimplePage.h"
#include "ui/pages/ContainerPage.h"

namespace app {

template <typename Container, typename Page>
class PlainPage : public ContainerPage<UISimplePage, Container, Page> {
public:
    explicit PlainPage(SimplePageStack& mainPageStack) : ContainerPage<UISimplePage, Container, Page>(mainPageStack) {}

protected:
    SimplePageElementsContainer* GetSimplePageElementsContainer() override { return this->ElementsContainer(); }

    // A click leaves the page as the back key does.
    void BackOnClick(engine::Button* button) { this->EscapeOnClick(button); }
};

}  // namespace app

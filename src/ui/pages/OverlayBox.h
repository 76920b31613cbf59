#pragma once
// OverlayBox: a box shown over a page, with a container of its own (ContainerPage.h) laid out
// inside the parent page's container so that it draws above the page, and its localized text.

#include "engine/localization/LocalizedTextBinding.h"
#include "ui/core/UIOverlayPage.h"
#include "ui/core/UISimplePage.h"
#include "ui/pages/ContainerPage.h"

namespace app {

template <typename Container, typename Box>
class OverlayBox : public ContainerPage<UIOverlayPage, Container, Box> {
public:
    // `parent` must be owned by a std::shared_ptr.
    explicit OverlayBox(UISimplePage& parent) : ContainerPage<UIOverlayPage, Container, Box>(parent) {}

    // The box's localized text; null without a container.
    engine::LocalizedTextBinding* Text() {
        Container* container = this->ElementsContainer();
        return container ? container->Text() : nullptr;
    }

protected:
    void Place(Container& container) override {
        if (auto parent = this->Parent()) container.SetParent(parent->Transform());
    }
    OverlayPageElementsContainer* GetOverlayPageElementsContainer() override { return this->ElementsContainer(); }

    // A click closes the box as the back key does, raising none of its answers.
    void CloseOnClick(engine::Button* button) { this->EscapeOnClick(button); }
};

}  // namespace app

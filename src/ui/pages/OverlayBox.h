#pragma once
// OverlayBox: what the boxes shown over a page share -- an overlay whose container (of type
// Container, made through the box's own Creator) is made on first use, laid out inside the
// parent page's container so that it draws above the page, wired by the box, and destroyed (not
// pooled) on Dispose; its localized text; and the button wiring (PageButtonWiring.h).

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "ui/core/ICreation.h"
#include "ui/pages/PageButtonWiring.h"
#include "ui/core/UIOverlayPage.h"
#include "ui/core/UISimplePage.h"

namespace app {

template <typename Container, typename Box>
class OverlayBox : public UIOverlayPage {
public:
    // Registered by the box's creator when the scene is composed.
    static inline ICreation<Container>* Creator = nullptr;

    // `parent` must be owned by a std::shared_ptr.
    explicit OverlayBox(UISimplePage& parent) : UIOverlayPage(parent) {}

    // Null once disposed; made through Creator on first use and wired then.
    Container* ElementsContainer() {
        if (IsDisposed()) return nullptr;
        if (auto* existing = _elementsContainer.Get()) return existing;
        if (!Creator) return nullptr;
        Container& container = Creator->Create();
        _elementsContainer = &container;
        if (auto parent = Parent()) container.SetParent(parent->Transform());
        Wire(container);
        return &container;
    }

    // The box's localized text; null without a container.
    engine::LocalizedTextBinding* Text() {
        Container* container = ElementsContainer();
        return container ? container->Text() : nullptr;
    }

    void Dispose() override {
        UIOverlayPage::Dispose();
        if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
    }

protected:
    OverlayPageElementsContainer* GetOverlayPageElementsContainer() override { return ElementsContainer(); }

    // Binds the new container's buttons.
    virtual void Wire(Container& container) = 0;

    // A click closes the box as the back key does, raising none of its answers.
    void CloseOnClick(engine::Button* button) { pagebuttons::EscapeOnClick(*this, button); }
    // A click raises one of the box's events.
    void RaiseOnClick(engine::Button* button, engine::Event<> Box::*event) {
        pagebuttons::RaiseOnClick(static_cast<Box&>(*this), button, event);
    }

private:
    engine::Ref<Container> _elementsContainer;
};

}  // namespace app

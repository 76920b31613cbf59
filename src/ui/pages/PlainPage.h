#pragma once
// PlainPage: what the full-screen pages without data of their own share -- a container (of type
// Container, made through the page's own Creator) made on first use and wired by the page, and
// destroyed (not pooled) on Dispose -- and the button wiring (PageButtonWiring.h).

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/core/ICreation.h"
#include "ui/pages/PageButtonWiring.h"
#include "ui/core/UISimplePage.h"

namespace app {

template <typename Container, typename Page>
class PlainPage : public UISimplePage {
public:
    // Registered by the page's creator when the scene is composed.
    static inline ICreation<Container>* Creator = nullptr;

    explicit PlainPage(SimplePageStack& mainPageStack) : UISimplePage(mainPageStack) {}

    // Null once disposed; made through Creator on first use and wired then.
    Container* ElementsContainer() {
        if (IsDisposed()) return nullptr;
        if (auto* existing = _elementsContainer.Get()) return existing;
        if (!Creator) return nullptr;
        Container& container = Creator->Create();
        _elementsContainer = &container;
        Wire(container);
        return &container;
    }

    void Dispose() override {
        UISimplePage::Dispose();
        if (auto* container = _elementsContainer.Get()) engine::GameObject::Destroy(container->GetGameObject());
    }

protected:
    SimplePageElementsContainer* GetSimplePageElementsContainer() override { return ElementsContainer(); }

    // Binds the new container's buttons.
    virtual void Wire(Container& container) = 0;

    // A click leaves the page as the back key does.
    void BackOnClick(engine::Button* button) { pagebuttons::EscapeOnClick(*this, button); }
    // A click raises one of the page's events.
    void RaiseOnClick(engine::Button* button, engine::Event<> Page::*event) {
        pagebuttons::RaiseOnClick(static_cast<Page&>(*this), button, event);
    }

private:
    engine::Ref<Container> _elementsContainer;
};

}  // namespace app

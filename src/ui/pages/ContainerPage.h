#pragma once
// ContainerPage: what every page with a container of its own shares, whether it is a full-screen
// page or an overlay (Base): the container (of type Container, made through the page's own
// Creator) is made on first use, placed and wired by the page, and destroyed (not pooled) on
// Dispose; and the button wiring (PageButtonWiring.h). PlainPage and OverlayBox are its two
// kinds.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/core/ICreation.h"
#include "ui/pages/PageButtonWiring.h"

namespace app {

template <typename Base, typename Container, typename Page>
class ContainerPage : public Base {
public:
    // Registered by the page's creator when the scene is composed.
    static inline ICreation<Container>* Creator = nullptr;

    using Base::Base;

    // Null once disposed; made through Creator on first use, placed and wired then.
    Container* ElementsContainer() {
        if (this->IsDisposed()) return nullptr;
        if (auto* existing = _elementsContainer.Get()) return existing;
        if (!Creator) return nullptr;
        Container& container = Creator->Create();
        _elementsContainer = &container;
        Place(container);
        Wire(container);
        return &container;
    }

    void Dispose() override {
        Base::Dispose();
        if (auto* container = _elementsContainer.Get()) ReleaseContainer(*container);
    }

protected:
    // The end of the container, on Dispose: destroyed with its tree. A page that lends parts of it
    // out (pooled cards) takes them back first.
    virtual void ReleaseContainer(Container& container) { engine::GameObject::Destroy(container.GetGameObject()); }
    // Where a new container goes; it stays where the creator made it unless a kind says otherwise.
    virtual void Place(Container&) {}
    // Binds the new container's buttons.
    virtual void Wire(Container& container) = 0;

    // A click does what the back key does.
    void EscapeOnClick(engine::Button* button) { pagebuttons::EscapeOnClick(*this, button); }
    // A click raises one of the page's events.
    void RaiseOnClick(engine::Button* button, engine::Event<> Page::*event) {
        pagebuttons::RaiseOnClick(static_cast<Page&>(*this), button, event);
    }

private:
    engine::Ref<Container> _elementsContainer;
};

}  // namespace app

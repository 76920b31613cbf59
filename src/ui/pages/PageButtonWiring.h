#pragma once
// How pages bind the buttons of their containers: a button that works like the back key, and a
// button that raises one of the page's events. Handlers hold the page weakly: a container can
// outlive its page by the rest of a frame.

#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/core/UIBasePage.h"

namespace app::pagebuttons {

// A click does what the back key does on `page`.
inline void EscapeOnClick(UIBasePage& page, engine::Button* button) {
    if (!button) return;
    std::weak_ptr<UIBasePage> weak = page.weak_from_this();
    button->OnClick.Subscribe([weak] {
        if (auto self = weak.lock()) self->OnEscapePressed();
    });
}

// A click raises `event` of `page`.
template <typename Page>
void RaiseOnClick(Page& page, engine::Button* button, engine::Event<> Page::*event) {
    if (!button) return;
    std::weak_ptr<UIBasePage> weak = page.weak_from_this();
    button->OnClick.Subscribe([weak, event] {
        if (auto self = std::static_pointer_cast<Page>(weak.lock())) ((*self).*event).Invoke();
    });
}

}  // namespace app::pagebuttons

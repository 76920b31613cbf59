#include "ui/core/UIEscapeKeyHandler.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "sdk/ads/AdViews.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UISimplePage.h"

namespace app {

void UIEscapeKeyHandler::Update() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !events->BackKeyPressedThisFrame()) return;
    if (engine::Runtime::Current().TimeScale() == 0) return;
    // A full-screen ad over the pages takes the back key itself.
    if (sdk::ads::FullScreenAdView::Current()) return;
    // An open drop-down list is the topmost thing on screen: the key closes it and nothing else.
    if (engine::Dropdown::HideExpanded()) return;
    std::shared_ptr<UISimplePage> top = SimplePageStack::PageStack().Last();
    if (!top) return;
    if (std::shared_ptr<UIBasePage> overlay = top->LocalPageStack().Last())
        overlay->OnEscapePressed();
    else
        top->OnEscapePressed();
}

}  // namespace app

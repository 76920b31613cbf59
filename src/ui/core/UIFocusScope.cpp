/*
 * Picks at most one root for the keyboard focus, trying the full-screen ad, then the top page's
 * top overlay, then the page itself.
 */
#include "ui/core/UIFocusScope.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdViews.h"
#include "ui/core/SimplePageStack.h"
#include "ui/core/UISimplePage.h"

namespace app {

std::vector<engine::GameObject*> UIFocusScope::FrontRoots() {
    if (sdk::ads::FullScreenAdView* ad = sdk::ads::FullScreenAdView::Current()) return {&ad->GetGameObject()};
    std::shared_ptr<UISimplePage> top = SimplePageStack::PageStack().Last();
    if (!top) return {};
    std::shared_ptr<UIBasePage> front = top->LocalPageStack().Last();
    if (!front) front = top;
    engine::RectTransform* root = front->Transform();
    if (!root) return {};
    return {&root->GetGameObject()};
}

void UIFocusScope::Awake() {
    // Hands over the function, not its result, so the answer can follow pages as they open and
    // close. Being static, it holds no pointer to this component.
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetFocusScope(&FrontRoots);
}

void UIFocusScope::OnDestroy() {
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetFocusScope(nullptr);
}

}  // namespace app

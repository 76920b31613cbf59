#include "ui/pages/AddonsListButton.h"

#include <memory>

#include "ads/AdsController.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonsListPage.h"

namespace app {

namespace {
// Percent of taps that ask for an interstitial before the list opens.
constexpr int ListInterAdChancePercent = 20;
}  // namespace

void AddonsListButton::ShowAddonsList() {
    if (engine::Random::Range(0, 100) < ListInterAdChancePercent)
        if (AdsController* ads = AdsController::Instance()) ads->ShowInterAd(nullptr);
    SimplePageStack& stack = SimplePageStack::PageStack();
    auto page = std::make_shared<AddonsListPage>(std::nullopt, stack);
    page->FillScrollRect();
    stack.ShowLast(page);
}

}  // namespace app

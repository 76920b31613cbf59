/*
 * Builds the row once, at Start: FillAsync reads the ids, makes a card for each and awaits all
 * their reads together. Failures are caught at two levels: a failed id read leaves the list of ids
 * empty, which hides the row, while a failed card read ends in ShowFeaturedCard.
 */
#include "ui/pages/FeaturedAddonsStrip.h"

#include <exception>

#include "engine/async/Awaitables.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/RectTransform.h"
#include "store/queries/FeaturedAddonsIdGetterFromDB.h"
#include "ui/core/SimplePageStack.h"
#include "ui/pages/AddonPage.h"

namespace app {

namespace {

// Call it only inside a catch block: elsewhere std::current_exception gives a null pointer.
void ReportFeaturedFailure(const std::exception& e) {
    engine::Log::Exception(e);
    engine::Analytics::ReportException(std::current_exception());
}

// A card's own read, awaited on its own, so that one missing add-on leaves the others alone.
engine::Task<> ShowFeaturedCard(engine::Task<> showing) {
    try {
        co_await showing;
    } catch (const std::exception& e) {
        ReportFeaturedFailure(e);
    }
}

}  // namespace

FeaturedAddonsStrip::FeaturedAddonsStrip(engine::Template<FeaturedAddonCard> cardTemplate,
                                         engine::RectTransform* content, int count)
    : _cardTemplate(std::move(cardTemplate)), _content(content), _count(count) {}

void FeaturedAddonsStrip::Start() { engine::FireAndForget(FillAsync(engine::Ref<FeaturedAddonsStrip>(this))); }

engine::Task<> FeaturedAddonsStrip::FillAsync(engine::Ref<FeaturedAddonsStrip> self) {
    std::vector<int> ids;
    try {
        engine::Task<std::vector<int>> reading = FeaturedAddonsIdGetterFromDB().GetIds(self->_count);
        ids = co_await reading;
    } catch (const std::exception& e) {
        ReportFeaturedFailure(e);
    }
    // The strip can be destroyed during the read, so this test has to come before its members are
    // used again.
    if (!self) co_return;
    // Set for every outcome of the read, with ids, without, or failed.
    self->_isFilled = true;
    engine::RectTransform* content = self->_content.Get();
    if (ids.empty() || !content) {
        self->GetGameObject().SetActive(false);
        co_return;
    }
    std::vector<engine::Task<>> showing;
    for (int id : ids) {
        FeaturedAddonCard& card = self->_cardTemplate.Instantiate();
        engine::RectTransform::Of(card.GetGameObject()).SetParent(content, engine::ParentPlacement::KeepLocal);
        // The handler is a static function, so the cards hold no pointer to the strip.
        card.OnCardClick.Subscribe(&FeaturedAddonsStrip::OpenAddonPage);
        self->_cards.emplace_back(card);
        showing.push_back(ShowFeaturedCard(card.Show(id)));
    }
    engine::Task<> all = engine::WhenAll(showing);
    co_await all;
}

void FeaturedAddonsStrip::OpenAddonPage(int addonId) { AddonPage::Open(addonId, SimplePageStack::PageStack()); }

}  // namespace app

#pragma once
// FeaturedAddonsStrip: the main menu's row of add-on pictures, so that the first screen shows
// what the catalog holds. When it starts it asks for the featured ids (the add-ons the catalog
// update in use added, then the newest), makes one FeaturedAddonCard per id from its template
// under its content, in that order, and shows each; a tap on a card opens that add-on's page on
// the main page stack.
//
// States: Starting -- ids read, cards made --> Filled. With no add-on at all, or when the ids
// cannot be read, the strip hides itself (so the menu shows no empty row) and the failure is
// logged and reported. A card whose data cannot be read stays empty; that is logged too.
//
// Main thread only. Put it on the strip's root; `content` is the scroll view's content.

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "ui/pages/FeaturedAddonCard.h"

namespace engine {
class RectTransform;
}

namespace app {

class FeaturedAddonsStrip : public engine::Component {
public:
    // `count`: how many cards at most.
    FeaturedAddonsStrip(engine::Template<FeaturedAddonCard> cardTemplate, engine::RectTransform* content,
                        int count = DefaultCount);

    static constexpr int DefaultCount = 8;

    // True once the cards are made (or the strip hid itself).
    bool IsFilled() const { return _isFilled; }
    // The cards, in display order.
    const std::vector<engine::Ref<FeaturedAddonCard>>& Cards() const { return _cards; }

    void Start() override;

private:
    static engine::Task<> FillAsync(engine::Ref<FeaturedAddonsStrip> self);
    static void OpenAddonPage(int addonId);

    engine::Template<FeaturedAddonCard> _cardTemplate;
    engine::Ref<engine::RectTransform> _content;
    int _count;
    bool _isFilled = false;
    std::vector<engine::Ref<FeaturedAddonCard>> _cards;
};

}  // namespace app

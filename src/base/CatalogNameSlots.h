#pragma once
// The boxes the app shows a catalog name in, with the text settings of their labels: an
// add-on's name on its card in the lists, in the add-on page's top bar and on the page of a
// download, and a category's name on its card. The catalog builder lays every name out in each
// of them, in every language, with the app's own font and layout, and warns about one the app
// would end in "…" even at the smallest size its label shrinks to. The page templates own the
// labels; a test holds these copies to them.

#include <span>
#include <string_view>

#include "engine/text/TextLayout.h"

namespace app {

struct CatalogNameSlot {
    std::string_view Where;  // "on its card", for a message
    engine::TextSettings Settings;
    float Width = 0;  // logical pixels
    float Height = 0;
};

std::span<const CatalogNameSlot> AddonNameSlots();
std::span<const CatalogNameSlot> CategoryNameSlots();

// Whether `name`, a catalog text as its source gives it, ends in "…" in `slot`.
bool IsCutInSlot(const CatalogNameSlot& slot, std::string_view name);

}  // namespace app

#include "base/CatalogNameSlots.h"

#include "base/CatalogTextMarkup.h"

namespace app {
namespace {

constexpr std::size_t NameMaxCharacters = 120;  // where a name label cuts, in code points

engine::TextSettings BoldName(float size, engine::TextAlignH alignH) {
    engine::TextSettings settings;
    settings.FontSize = size;
    settings.Bold = true;
    settings.AlignH = alignH;
    settings.AlignV = engine::TextAlignV::Middle;
    settings.Overflow = engine::TextOverflow::Ellipsis;
    return settings;
}

// One line that shrinks from `size` to `minSize`, then takes more lines, then ends in "…".
engine::TextSettings OneLineThenWrap(float size, float minSize, engine::TextAlignH alignH) {
    engine::TextSettings settings = BoldName(size, alignH);
    settings.Wrap = false;
    settings.AutoSize = true;
    settings.MaxSize = size;
    settings.MinSize = minSize;
    settings.WrapAtMinSize = true;
    settings.MaxCharacters = NameMaxCharacters;
    return settings;
}

const CatalogNameSlot AddonSlots[] = {
    // Right of the preview on a card of the lists: wraps at its size, as many lines as fit.
    {"on its card in the lists",
     [] {
         engine::TextSettings settings = BoldName(46, engine::TextAlignH::Left);
         settings.MaxCharacters = NameMaxCharacters;
         return settings;
     }(),
     664, 212},
    // Between the back button and the rate and favourite buttons of the add-on page's top bar.
    {"in the add-on page's top bar", OneLineThenWrap(54, 38, engine::TextAlignH::Left), 572, 180},
    // Below the preview on the page of a download.
    {"on the download page", OneLineThenWrap(54, 34, engine::TextAlignH::Center), 960, 90},
};

const CatalogNameSlot CategorySlots[] = {
    // Below the picture of a category's card: shrinks until its longest word fits, wraps.
    {"on its card",
     [] {
         engine::TextSettings settings = BoldName(34, engine::TextAlignH::Center);
         settings.AutoSize = true;
         settings.MaxSize = 34;
         settings.MinSize = 22;
         return settings;
     }(),
     214, 92},
};

}  // namespace

std::span<const CatalogNameSlot> AddonNameSlots() { return AddonSlots; }
std::span<const CatalogNameSlot> CategoryNameSlots() { return CategorySlots; }

bool IsCutInSlot(const CatalogNameSlot& slot, std::string_view name) {
    return engine::TextLayout::Create(CatalogTextMarkup(name), slot.Settings, slot.Width, slot.Height)->Ellipsized();
}

}  // namespace app

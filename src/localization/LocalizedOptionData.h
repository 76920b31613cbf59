#pragma once
// LocalizedOptionData: one option of a LocalizedDropdown -- a text and an image, each a reference
// into the localization package's tables. Either may be empty: an option with an empty string
// reference shows only its image, one with both empty is an empty line.

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/localization/LocalizedString.h"
#include "engine/ui/Dropdown.h"

namespace app {

struct LocalizedOptionData {
    engine::LocalizedString LocalizedString;
    engine::LocalizedSprite LocalizedSprite;

    // The tasks work on copies of the references: the record may change or go while they run.

    // Text and image, looked up together.
    engine::Task<engine::DropdownOption> ToOptionData(engine::Locale locale) const;
    // None for an empty reference. Otherwise the text in the package's selected locale (callers
    // pass that one), with `locale`'s native name as the argument "{0}".
    engine::Task<std::optional<std::string>> GetString(engine::Locale locale) const;
    // Null for an empty reference; otherwise the image of `locale`. Fails as the package's
    // lookup does (KeyNotFoundException, IOException).
    engine::Task<engine::SpritePtr> GetSprite(engine::Locale locale) const;

    bool operator==(const LocalizedOptionData&) const = default;
};

}  // namespace app

#pragma once
// The plain records the catalog queries fill. They carry localization ids, not texts: a text is
// resolved in the selected language where it is shown (LocalizedFromDBText). Image keys are
// packaged-asset keys.

#include <optional>
#include <string>
#include <vector>

namespace app {

// What a list card shows of an add-on.
struct AddonPreviewData {
    int AddonNameLocalizationId = 0;
    std::string PreviewImageKey;
};

// What the add-on page shows.
struct AddonData {
    int AddonNameLocalizationId = 0;
    int DescriptionLocalizationId = 0;
    std::optional<std::string> Versions;  // free text of the supported game versions; none: NULL
    std::vector<std::string> ImageKeys;   // screenshots, in row order; never empty
};

// What a category card shows.
struct CategoryData {
    int CategoryNameLocalizationId = 0;
    std::optional<std::string> PreviewImageKey;  // none: NULL
};

}  // namespace app

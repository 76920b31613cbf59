#pragma once
// Inserts one add-on; the database assigns its id. The two localization ids are written as text
// literals of their decimal form (the column's integer affinity stores them as integers).

#include <optional>
#include <string>
#include <utility>

#include "store/ICommand.h"

namespace app {

struct InsertAddonsCommand final : ICommand {
    InsertAddonsCommand() = default;
    InsertAddonsCommand(std::optional<int> addonNameLocalizationId, std::optional<std::string> previewImageKey,
                        std::optional<int> descrtiptionLocalizationId, std::optional<std::string> versions)
        : AddonNameLocalizationId(addonNameLocalizationId),
          PreviewImageKey(std::move(previewImageKey)),
          DescrtiptionLocalizationId(descrtiptionLocalizationId),
          Versions(std::move(versions)) {}

    // INSERT INTO addons(addon_name_localization_id, preview_image_key, descrtiption_localization_id,
    // versions) VALUES('12', 'key', '13', NULL)
    std::string Command() const override;

    std::optional<int> AddonNameLocalizationId;
    std::optional<std::string> PreviewImageKey;  // a packaged-asset key
    std::optional<int> DescrtiptionLocalizationId;
    std::optional<std::string> Versions;  // free text listing the supported game versions
};

}  // namespace app

#include "app/CatalogUpdateStartup.h"

#include <filesystem>
#include <system_error>

#include "base/AssetSource.h"
#include "base/PreferenceKeys.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "store/CatalogUpdate.h"

namespace app {

void CatalogUpdateStartup::Install(const std::optional<std::string>& url, const std::optional<std::string>& keyFile) {
    CatalogUpdateSettings settings;
    settings.Url = url ? *url : engine::Preferences::GetString(PreferenceKeys::CatalogUrl);
    settings.KeyFile = keyFile ? *keyFile : engine::Preferences::GetString(PreferenceKeys::CatalogKey);
    if (settings.KeyFile.empty()) {
        std::error_code error;
        const std::filesystem::path packaged = engine::Paths::PackagedAssetsFolder() / PackagedKeyFile;
        if (std::filesystem::is_regular_file(packaged, error)) settings.KeyFile = packaged;
    }
    settings.Folder = engine::Paths::DataFolder() / "catalog-update";
    settings.PackagedAssets = engine::Paths::PackagedAssetsFolder();
    auto update = std::make_shared<CatalogUpdate>(std::move(settings));
    CatalogUpdate::SetCurrent(update);
    AssetSource::Set(update);
}

}  // namespace app

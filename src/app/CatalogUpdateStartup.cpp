#include "app/CatalogUpdateStartup.h"

#include <filesystem>
#include <system_error>

#include "base/AssetSource.h"
#include "base/PreferenceKeys.h"
#include "engine/localization/LocalizedString.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "store/CatalogUpdate.h"
#include "ui/pages/NativeMessageBoxWrapper.h"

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
    // A full disk is the one failure the user can mend: a toast says so when it happens, beside
    // the line in Settings. The handler lives as long as the update, which lives for the run.
    update->OnStatusChanged().Subscribe([weak = std::weak_ptr<CatalogUpdate>(update),
                                         previous = CatalogCheckOutcome::None]() mutable {
        auto current = weak.lock();
        if (!current) return;
        const CatalogCheckOutcome outcome = current->Status().Outcome;
        // Only a check of this run that ends so: the state a start reads back tells nothing new.
        if (outcome == CatalogCheckOutcome::DiskFull && previous == CatalogCheckOutcome::Checking) {
            try {
                NativeMessageBoxWrapper::Show(engine::LocalizedString("SettingsPage", "DiskFull").GetLocalizedString());
            } catch (const std::exception&) {
                // Before the interface's texts are loaded there is nothing to tell it with; Settings will.
            }
        }
        previous = outcome;
    });
    CatalogUpdate::SetCurrent(update);
    AssetSource::Set(update);
}

void CatalogUpdateStartup::Uninstall() {
    AssetSource::Set(nullptr);
    CatalogUpdate::SetCurrent(nullptr);
}

}  // namespace app

/*
 * Hands the engine the app's folder name, with the assets path as well when the build defines that
 * macro, and then the catalog's languages, copied from the constant table into strings in the
 * table's order.
 */
#include "base/AppIdentity.h"

#include <string>
#include <utility>
#include <vector>

#include "base/CatalogLanguages.h"
#include "engine/localization/Locale.h"
#include "engine/platform/Paths.h"

namespace app {

void AppIdentity::Apply() {
#ifdef ADDON_CATALOG_SOURCE_ASSETS
    engine::Paths::SetApplication(FolderName, ADDON_CATALOG_SOURCE_ASSETS);
#else
    engine::Paths::SetApplication(FolderName);
#endif
    std::vector<engine::LocaleName> locales;
    locales.reserve(CatalogLanguages.size());
    for (const auto& language : CatalogLanguages)
        locales.push_back({std::string(language.Code), std::string(language.NativeName)});
    engine::SetAvailableLocales(std::move(locales));
}

}  // namespace app

#include "base/AppIdentity.h"

#include "engine/localization/Locale.h"
#include "engine/platform/Paths.h"

namespace app {

void AppIdentity::Apply() {
#ifdef ADDON_CATALOG_SOURCE_ASSETS
    engine::Paths::SetApplication(FolderName, ADDON_CATALOG_SOURCE_ASSETS);
#else
    engine::Paths::SetApplication(FolderName);
#endif
    engine::SetAvailableLocales({
        {"en", "English"},
        {"fr", "Français"},
        {"de", "Deutsch"},
        {"id", "Bahasa Indonesia"},
        {"pl", "Polski"},
        {"pt", "Português"},
        {"ru", "Русский"},
        {"es", "Español"},
        {"it", "Italiano"},
        {"tr", "Türkçe"},
        {"uk", "Українська"},
    });
}

}  // namespace app

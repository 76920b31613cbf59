#pragma once
// The catalog update of a run: the site and key from the command line, else from the
// preferences, else (the key) from the packaged assets; the update object made once and installed
// as the run's asset source, so that the start-up's copies start from the catalog it holds. Its
// start (CatalogUpdate::Start) comes with the catalog's loading.

#include <optional>
#include <string>

namespace app {

struct CatalogUpdateStartup {
    // The packaged default key, below the packaged assets.
    static constexpr const char* PackagedKeyFile = "settings/catalog-key.pub";

    // Makes and installs the update. Call once, after the platform's folders and preferences are
    // set. Arguments: the command line's values, when given.
    static void Install(const std::optional<std::string>& url, const std::optional<std::string>& keyFile);
    // Lets go of the update (its running checks are cancelled), while the runtime still runs.
    static void Uninstall();
};

}  // namespace app

/*
 * Builds the address of the app's store page from a JSON settings file among the packaged assets
 * and opens it for rating.
 */
#include "app/InAppReview.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"
#include "engine/platform/Paths.h"
#include "engine/platform/UrlOpener.h"

namespace app {

std::string InAppReview::ReadAppBundleUrl(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) throw engine::IOException("Cannot read the store settings '" + settingsFile.string() + "'");
    try {
        const nlohmann::json root = nlohmann::json::parse(in);
        std::string base = root.at("StoreWebBaseAddress").get<std::string>();
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + "/store/apps/details?id=" + root.at("ApplicationId").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        // Malformed JSON, a missing key and a value that is not a string all end here.
        throw engine::IOException("The store settings '" + settingsFile.string() + "' are not valid: " + e.what());
    }
}

const std::string& InAppReview::AppBundleUrl() {
    // Read once, at the first call; a throw leaves the static unset, so the next call reads again.
    static const std::string url = ReadAppBundleUrl(engine::Paths::PackagedAssetsFolder() / SettingsAssetKey);
    return url;
}

void InAppReview::RateByLink() { engine::UrlOpener::Open(AppBundleUrl()); }

}  // namespace app

#pragma once
// InAppReview: asking the user to rate the app. RateInApp runs the store's in-app review (unless
// the preference store holds "UserRatedUs", which the app only reads) and falls back to the
// store page when the review cannot be requested or launched. RateByLink opens the app's page in
// the store with the system's URL handler; the address is the store's web base address followed
// by "/store/apps/details?id=" and the app's identifier, both read from the packaged store
// settings once per run.

#include <filesystem>
#include <string>

namespace app {

struct InAppReview {
    static constexpr const char* UserRatedUsKey = "UserRatedUs";
    static constexpr const char* SettingsAssetKey = "settings/StoreSettings.json";

    // The app's store page address. Throws engine::IOException when the settings cannot be read.
    static const std::string& AppBundleUrl();
    // Builds the address from the settings file (for tests and the first AppBundleUrl).
    static std::string ReadAppBundleUrl(const std::filesystem::path& settingsFile);

    // Starts the in-app review (fire-and-forget); nothing at all when "UserRatedUs" is stored.
    static void RateInApp();
    // Opens the store page of the app.
    static void RateByLink();
};

}  // namespace app

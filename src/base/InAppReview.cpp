/*
 * Leads the user to rate the app, inside the app where possible and through the store page
 * otherwise. RateInApp starts a coroutine that requests a review, launches it with the request's
 * result and calls RateByLink when either step reports an error. RateByLink opens the address that
 * AppBundleUrl keeps in static variables and ReadAppBundleUrl builds from a JSON file.
 */
#include "base/InAppReview.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "sdk/review/ReviewManager.h"

namespace app {

std::string InAppReview::ReadAppBundleUrl(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) throw engine::IOException("Cannot read the store settings '" + settingsFile.string() + "'");
    try {
        const nlohmann::json root = nlohmann::json::parse(in);
        // A missing key or a value that is not a string throws here too, and reaches the caller as
        // the IOException below.
        std::string base = root.at("StoreWebBaseAddress").get<std::string>();
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + "/store/apps/details?id=" + root.at("ApplicationId").get<std::string>();
    } catch (const nlohmann::json::exception& e) {
        throw engine::IOException("The store settings '" + settingsFile.string() + "' are not valid: " + e.what());
    }
}

const std::string& InAppReview::AppBundleUrl() {
    // Built once for the packaged assets in use (a run has one; tests point at their own).
    static std::filesystem::path builtFor;
    static std::string url;
    const std::filesystem::path settings = engine::Paths::PackagedAssetsFolder() / SettingsAssetKey;
    if (url.empty() || settings != builtFor) {
        // Assigned before builtFor: when the read throws, both variables keep their old values and
        // the next call tries again.
        url = ReadAppBundleUrl(settings);
        builtFor = settings;
    }
    return url;
}

namespace {

// Polls a review operation once a frame until it is done.
template <typename Operation>
engine::Task<> Finished(std::shared_ptr<Operation> operation) {
    while (!operation->IsDone()) co_await engine::NextFrame();
}

// The steps run in order because the launch needs the request's result, which is taken only after
// its error code was checked.
engine::Task<> RunReviewFlow() {
    sdk::review::ReviewManager manager;
    auto request = manager.RequestReviewFlow();
    engine::Task<> requested = Finished(request);
    co_await requested;
    if (request->Error() != sdk::review::ReviewErrorCode::NoError) {
        InAppReview::RateByLink();
        co_return;
    }
    auto launch = manager.LaunchReviewFlow(request->GetResult());
    engine::Task<> launched = Finished(launch);
    co_await launched;
    if (launch->Error() != sdk::review::ReviewErrorCode::NoError) InAppReview::RateByLink();
}

}  // namespace

void InAppReview::RateInApp() {
    if (engine::Preferences::HasKey(UserRatedUsKey)) return;
    engine::FireAndForget(RunReviewFlow());
}

void InAppReview::RateByLink() { engine::UrlOpener::Open(AppBundleUrl()); }

}  // namespace app

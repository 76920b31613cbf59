/*
 * Tests the app's review request against a scripted review service and a recording URL opener. The
 * fixture points the packaged assets folder at a temporary one holding a small settings file, from
 * which the store page's address is built. One test pins that address; the other runs the review
 * once per outcome and compares the requests, launches and opened addresses.
 */
#include <gmock/gmock.h>

#include "base/InAppReview.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "sdk/review/ReviewManager.h"
#include "test/support/RecordingUrlOpener.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/TempDir.h"

namespace {

using sdk::review::ReviewErrorCode;
using testing::ElementsAre;
using testing::IsEmpty;

class InAppReviewTests : public test::RuntimeFixture {
protected:
    InAppReviewTests() : previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())) {
        assets.Write(
            app::InAppReview::SettingsAssetKey,
            R"({"StoreWebBaseAddress": "https://store.example.org/", "ApplicationId": "org.example.catalog"})");
    }
    // Runs before the members are destroyed, so the assets folder is switched back while the
    // temporary one still exists.
    ~InAppReviewTests() override { engine::Paths::SetPackagedAssetsFolder(previousAssets); }

    // Must stay declared before previousAssets, whose initializer already uses this folder's path.
    test::TempDir assets;
    std::filesystem::path previousAssets;
    test::ScopedPreferenceStore preferences;
    test::ScopedUrlOpener urls;
};

TEST_F(InAppReviewTests, TheStorePageIsTheBaseAddressThePathAndTheAppsIdentifier) {
    EXPECT_EQ(app::InAppReview::ReadAppBundleUrl(assets.Path() / app::InAppReview::SettingsAssetKey),
              "https://store.example.org/store/apps/details?id=org.example.catalog");
}

// The in-app review falls back to the store page whenever it cannot be requested or launched;
// a stored "UserRatedUs" keeps it from doing anything at all.
TEST_F(InAppReviewTests, TheReviewFallsBackToTheStorePageAndARatedUserIsLeftAlone) {
    // Built by the function the test above pins, so the cases below check only whether this page
    // is opened.
    const std::string store = app::InAppReview::ReadAppBundleUrl(assets.Path() / app::InAppReview::SettingsAssetKey);
    struct Case {
        const char* name;
        bool rated;
        ReviewErrorCode request, launch;
        // Counts attempts, so a launch that fails still gives 1, while a failed request never gets
        // that far and gives 0.
        int launches;
        bool storePage;
    } cases[] = {
        {"reviewed in the app", false, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1, false},
        {"no store to ask", false, ReviewErrorCode::StoreNotFound, ReviewErrorCode::NoError, 0, true},
        {"the launch fails", false, ReviewErrorCode::NoError, ReviewErrorCode::InternalError, 1, true},
        {"the user rated the app", true, ReviewErrorCode::NoError, ReviewErrorCode::NoError, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedUrlOpener opened;
        // Clears the stored rating first, so that no case depends on the order of the rows.
        engine::Preferences::DeleteKey(app::InAppReview::UserRatedUsKey);
        if (c.rated) engine::Preferences::SetInt(app::InAppReview::UserRatedUsKey, 1);
        sdk::review::ScopedReviewServiceBehaviour service({0.5, c.request, c.launch});
        app::InAppReview::RateInApp();
        Rt().RunFor(2);
        EXPECT_EQ(service.Requests(), c.rated ? 0 : 1);
        EXPECT_EQ(service.Launches(), c.launches);
        if (c.storePage)
            EXPECT_THAT(opened->Urls(), ElementsAre(store));
        else
            EXPECT_THAT(opened->Urls(), IsEmpty());
    }
}

}  // namespace

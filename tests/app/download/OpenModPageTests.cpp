// Downloading an add-on from its page: the ad gate of the download button, the open-mod page's
// download with its progress and outcomes, the hand-off to the game and leaving the page.

#include <gmock/gmock.h>

#include "app/EventExecutorOnAppFocus.h"
#include "app/lists/ListsFixture.h"
#include "engine/platform/ContentOpener.h"
#include "engine/platform/Random.h"
#include "engine/ui/NativeMessageBox.h"
#include "scene/templates/PageTemplates.h"
#include "sdk/review/ReviewManager.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/DialogueBoxCreator.h"
#include "ui/pages/MessageBoxCreator.h"
#include "ui/pages/OpenModPageCreator.h"

namespace {

using engine::ContentOpenStatus;

constexpr const char* FileKey = "v2/addons/a1/pack.addon";

class OpenModPageTests : public test::ListsFixture {
protected:
    OpenModPageTests() {
        engine::GameObject::Create("UIEscapeKeyHandler").AddComponent<app::UIEscapeKeyHandler>();
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("DownloadCreators");
        creators.AddComponent<app::OpenModPageCreator>(app::PageTemplates::OpenModPage(animations));
        creators.AddComponent<app::DialogueBoxCreator>(app::PageTemplates::DialogueBox(animations));
        creators.AddComponent<app::MessageBoxCreator>(app::PageTemplates::MessageBox(animations));
        addonId = AddAddons(1)[0];
        writer->AddFile(addonId, FileKey);
    }

    // An add-on page whose download gate is `gate` (the draw is seeded until it gives it).
    std::shared_ptr<app::AddonPage> OpenAddonPage(app::RewardAdType gate) {
        for (int seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            auto page = std::make_shared<app::AddonPage>(addonId, Stack());
            if (page->GetRewardAdType() != gate) continue;
            page->LoadAndSetAddonData();
            Stack().ShowLast(page);
            Rt().RunFor(1);
            return page;
        }
    }
    app::OpenModPage* OpenModPage() { return dynamic_cast<app::OpenModPage*>(Stack().Last().get()); }
    static bool IsUsable(app::OpenModPage& page) {
        return !page.ElementsContainer()->OpenAddonButtonDisabler()->ActiveSelf();
    }
    static bool ReloadShown(app::OpenModPage& page) {
        return page.ElementsContainer()->ReloadButton()->GetGameObject().ActiveSelf();
    }

    int addonId = 0;
};

// Half of the pages ask before a rewarded ad, half show an interstitial at once; with no ad ready
// the open-mod page opens either way -- after a yes only.
TEST_F(OpenModPageTests, TheDownloadGateIsDrawnPerPageAndEveryOutcomeLeadsToTheDownload) {
    engine::Random::Seed(3);
    int rewarded = 0;
    for (int i = 0; i < 400; ++i)
        rewarded += app::AddonPage(addonId, Stack()).GetRewardAdType() == app::RewardAdType::RewardAd;
    EXPECT_NEAR(rewarded, 200, 40);

    auto inter = OpenAddonPage(app::RewardAdType::InterAd);
    inter->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(1);
    ASSERT_NE(OpenModPage(), nullptr) << "no interstitial was ready: the download opens at once";
    Stack().HideLast();
    Stack().HideLast();
    Rt().RunFor(1);

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        auto page = OpenAddonPage(app::RewardAdType::RewardAd);
        page->ElementsContainer()->RewardButton()->Press();
        Rt().RunFor(1);
        auto* box = dynamic_cast<app::DialogueBox*>(page->LocalPageStack().Last().get());
        ASSERT_NE(box, nullptr);
        (yes ? box->ElementsContainer()->YesButton() : box->ElementsContainer()->NoButton())->Press();
        Rt().RunFor(1);
        EXPECT_TRUE(page->LocalPageStack().IsEmpty());
        EXPECT_EQ(OpenModPage() != nullptr, yes);
        while (!Stack().IsEmpty()) Stack().HideLast();
        Rt().RunFor(1);
    }
}

// The download shows its progress and outcome; a failure offers a reload, which starts again at
// 0 and hides the reload; a success makes the open button usable, and a hand-off to the game asks
// for a review once the user is back.
TEST_F(OpenModPageTests, TheDownloadEndsInTheOpenButtonOrAReloadAndTheHandOffAsksForAReviewOnReturn) {
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(3);
    app::OpenModPage& page = *OpenModPage();
    EXPECT_FALSE(IsUsable(page));
    EXPECT_TRUE(ReloadShown(page)) << "the file is not packaged yet";
    EXPECT_THAT(page.ElementsContainer()->ResultText()->CurrentText(), testing::HasSubstr("could not be prepared"));
    ASSERT_NE(engine::NativeMessageBox::Current(), nullptr);
    EXPECT_THAT(engine::NativeMessageBox::Current()->Message(), testing::HasSubstr("missing from the app"));

    assets.Write(FileKey, std::string(300000, 'x'));
    std::vector<float> progress;
    page.AddonLoader()->OnProgressUpdate().Subscribe([&](float value) { progress.push_back(value); });
    page.ElementsContainer()->ReloadButton()->Press();
    EXPECT_FALSE(ReloadShown(page));
    EXPECT_EQ(page.ElementsContainer()->PercentsText()->GetGameObject().GetComponent<engine::Text>()->GetText(), "0 %");
    Rt().RunFor(3);
    EXPECT_TRUE(IsUsable(page));
    EXPECT_FALSE(ReloadShown(page));
    EXPECT_EQ(page.ElementsContainer()->PercentsText()->GetGameObject().GetComponent<engine::Text>()->GetText(), "100 %");

    engine::ScopedContentOpener opener;
    sdk::review::ScopedReviewServiceBehaviour review({0.1, sdk::review::ReviewErrorCode::NoError,
                                                      sdk::review::ReviewErrorCode::NoError});
    page.ElementsContainer()->OpenAddonButton()->Press();
    EXPECT_THAT(opener->Paths(), testing::ElementsAre(page.AddonLoader()->PathToFile()));
    EXPECT_EQ(review.Requests(), 0) << "the review waits for the user to come back";
    app::EventExecutorOnAppFocus::OnAppFocusEvent.Invoke(false);
    app::EventExecutorOnAppFocus::OnAppFocusEvent.Invoke(true);
    app::EventExecutorOnAppFocus::OnAppFocusEvent.Invoke(true);
    Rt().RunFor(1);
    EXPECT_EQ(review.Requests(), 1) << "once, when the app has the focus again";
}

// The hand-off's failures are announced, each with its own text, on the page and in a system
// message; the page stays usable.
TEST_F(OpenModPageTests, AFailedHandOffIsAnnouncedWithItsOwnTextAndThePageStays) {
    assets.Write(FileKey, "add-on");
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    app::OpenModPage& page = *OpenModPage();
    ASSERT_TRUE(IsUsable(page));
    const std::pair<ContentOpenStatus, const char*> cases[] = {
        {ContentOpenStatus::NoApplication, "The game is not installed"},
        {ContentOpenStatus::NotSupported, "This device cannot hand add-ons to the game"},
        {ContentOpenStatus::Failed, "The game did not take the add-on"},
        {ContentOpenStatus::FileMissing, "The add-on's file is gone"},
    };
    for (const auto& [status, message] : cases) {
        SCOPED_TRACE(message);
        engine::ScopedContentOpener opener;
        opener->Script(status, "no");
        page.ElementsContainer()->OpenAddonButton()->Press();
        Step();
        EXPECT_THAT(engine::NativeMessageBox::Current()->Message(), testing::HasSubstr(message));
        EXPECT_THAT(page.ElementsContainer()->ResultText()->GetGameObject().GetComponent<engine::Text>()->GetText(),
                    testing::HasSubstr(message));
        EXPECT_TRUE(IsUsable(page));
    }
}

// The page says what it downloads: the add-on's name and its preview picture.
TEST_F(OpenModPageTests, ThePageNamesTheAddonAndShowsItsPreview) {
    assets.Write(FileKey, "add-on");
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    app::OpenModPage& page = *OpenModPage();
    const std::string name = page.ElementsContainer()->AddonNameText()->GetGameObject().GetComponent<engine::Text>()->GetText();
    EXPECT_EQ(name, "Add-on 1");
    EXPECT_NE(page.ElementsContainer()->PreviewImage()->Image()->GetSprite(), nullptr);
}

// A question about leaving a running download has no subject once the download has ended.
TEST_F(OpenModPageTests, TheLeaveQuestionClosesWhenTheDownloadEnds) {
    assets.Write(FileKey, std::string(1 << 20, 'x'));
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    auto page = std::static_pointer_cast<app::OpenModPage>(Stack().Last());
    ASSERT_TRUE(page->AddonLoader() && page->AddonLoader()->IsLoading());
    page->ElementsContainer()->BackButton()->Press();
    ASSERT_FALSE(page->LocalPageStack().IsEmpty());
    ASSERT_TRUE(Rt().RunUntil([&] { return !page->AddonLoader()->IsLoading(); }, 5));
    Rt().RunFor(1);
    EXPECT_TRUE(page->LocalPageStack().IsEmpty());
    EXPECT_EQ(Stack().Last(), page) << "the page stays: the user did not say yes";
    EXPECT_TRUE(IsUsable(*page));
}

// Leaving during the download asks first; after the download the page closes at once. (The
// copy runs on a thread of its own; until the next frame waits for it, it is still running.)
TEST_F(OpenModPageTests, LeavingDuringTheDownloadAsksFirstAndAfterItClosesAtOnce) {
    assets.Write(FileKey, std::string(1 << 20, 'x'));
    auto addon = OpenAddonPage(app::RewardAdType::InterAd);
    addon->ElementsContainer()->RewardButton()->Press();
    auto page = std::static_pointer_cast<app::OpenModPage>(Stack().Last());
    ASSERT_TRUE(page->AddonLoader() && page->AddonLoader()->IsLoading());
    page->ElementsContainer()->BackButton()->Press();
    auto* box = dynamic_cast<app::DialogueBox*>(page->LocalPageStack().Last().get());
    ASSERT_NE(box, nullptr) << "still downloading: the page asks";
    EXPECT_EQ(Stack().Last(), page);
    box->ElementsContainer()->YesButton()->Press();
    Rt().RunFor(2);
    EXPECT_TRUE(page->IsDisposed());
    EXPECT_EQ(Stack().Last(), addon);
    EXPECT_THAT(log.Entries(engine::LogLevel::Exception), testing::IsEmpty());

    addon->ElementsContainer()->RewardButton()->Press();
    Rt().RunFor(2);
    auto done = std::static_pointer_cast<app::OpenModPage>(Stack().Last());
    ASSERT_FALSE(done->AddonLoader()->IsLoading());
    done->ElementsContainer()->BackButton()->Press();
    EXPECT_TRUE(done->LocalPageStack().IsEmpty()) << "finished: nothing to ask";
    Rt().RunFor(1);
    EXPECT_EQ(Stack().Last(), addon);
}

}  // namespace

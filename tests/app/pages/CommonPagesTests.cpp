// The common buttons and the pages they open -- settings, privacy policy, the report box, the
// store page, sharing -- on their real templates over the main stack.

#include <gmock/gmock.h>

#include "base/InAppReview.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/NativeMessageBox.h"
#include "scene/templates/PageTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "test/support/RecordingUrlOpener.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/ContactUsButton.h"
#include "ui/pages/NothingOpenedNotice.h"
#include "ui/pages/PrivacyPolicyButton.h"
#include "ui/pages/PrivacyPolicyPageCreator.h"
#include "ui/pages/RateUsButton.h"
#include "ui/pages/ReportBoxCreator.h"
#include "ui/pages/SettingsButton.h"
#include "ui/pages/SettingsPageCreator.h"
#include "ui/pages/ShareButton.h"

namespace {

using testing::ElementsAre;

constexpr const char* StorePage = "https://store.example.org/store/apps/details?id=org.example.addoncatalog";

class CommonPagesTests : public test::ListsFixture {
protected:
    CommonPagesTests() {
        engine::GameObject::Create("UIEscapeKeyHandler").AddComponent<app::UIEscapeKeyHandler>();
        std::filesystem::create_directories(assets.Path() / "settings");
        // copy_file makes no missing folders, which is why the settings folder is created first.
        // It throws when the source is missing or the target already exists, and then no test body
        // runs.
        std::filesystem::copy_file(shippedAssets / app::InAppReview::SettingsAssetKey,
                                   assets.Path() / app::InAppReview::SettingsAssetKey);
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("CommonCreators");
        creators.AddComponent<app::SettingsPageCreator>(app::PageTemplates::SettingsPage(animations));
        // The policy link test looks for these same addresses and names in the page, so the two
        // places change together.
        creators.AddComponent<app::PrivacyPolicyPageCreator>(app::PageTemplates::PrivacyPolicyPage(
            animations, {"https://example.org/a", "https://example.org/b", "Network A", "Network B"}));
        creators.AddComponent<app::ReportBoxCreator>(app::PageTemplates::ReportBox(animations));
        // The page the buttons are pressed from.
        home = std::make_shared<app::AddonPage>(AddAddons(1)[0], Stack());
        Stack().ShowLast(home);
        Rt().RunFor(1);
    }

    // Presses a throwaway button that carries the given app component. The template parameter is
    // that component, while engine::Button is the widget that takes the press; callers must name
    // the parameter, as nothing lets it be deduced. A second passes before the object is
    // destroyed, so on return the opened page has had time to show, and repeated presses leave no
    // buttons behind on the canvas.
    template <typename Button>
    void Press() {
        auto& object = MakeBox(canvas, "Button", {0, 0, 10, 10}).GetGameObject();
        auto& button = object.AddComponent<engine::Button>();
        object.AddComponent<Button>();
        Step();
        button.Press();
        Rt().RunFor(1);
        engine::GameObject::Destroy(object);
    }

    // Takes the place of opening links: a test reads the addresses asked for through Urls() and
    // picks the outcome with SetResult().
    test::ScopedUrlOpener urls;
    std::shared_ptr<app::AddonPage> home;
};

// Settings and the privacy policy open over the page they were opened from and lead back to it
// by every way out: Back, Apply, the back key.
TEST_F(CommonPagesTests, TheSettingsAndPrivacyPagesOpenAndEveryWayOutLeadsBack) {
    enum class Way { BackButton, ApplyButton, BackKey };
    // Settings has no Apply row, because the Apply branch below goes through privacyPage, which is
    // null when the settings page is the one open. A new row must name a way out that its page
    // has.
    const std::pair<bool, Way> cases[] = {{true, Way::BackButton},
                                          {true, Way::BackKey},
                                          {false, Way::BackButton},
                                          {false, Way::ApplyButton},
                                          {false, Way::BackKey}};
    for (const auto& [settings, way] : cases) {
        // The way is printed as its number in the enum, so a failure with the back key on the
        // settings page reads "settings 2".
        SCOPED_TRACE(std::string(settings ? "settings" : "privacy") + " " + std::to_string(static_cast<int>(way)));
        if (settings)
            Press<app::SettingsButton>();
        else
            Press<app::PrivacyPolicyButton>();
        ASSERT_EQ(Stack().Count(), 2u);
        // Both casts are tried on the topmost page, and only the one matching the pressed button
        // has to succeed; the other pointer is null and must not be used.
        auto* settingsPage = dynamic_cast<app::SettingsPage*>(Stack().Last().get());
        auto* privacyPage = dynamic_cast<app::PrivacyPolicyPage*>(Stack().Last().get());
        ASSERT_TRUE(settings ? settingsPage != nullptr : privacyPage != nullptr);
        switch (way) {
            case Way::BackButton:
                (settings ? settingsPage->ElementsContainer()->BackButton()
                          : privacyPage->ElementsContainer()->BackButton())
                    ->Press();
                break;
            case Way::ApplyButton:
                privacyPage->ElementsContainer()->ApplyButton()->Press();
                break;
            case Way::BackKey:
                Push(engine::BackKey{});
                break;
        }
        Rt().RunFor(1);
        // Being back at home alone is also what the next row starts from, since its count of 2 is
        // home plus the newly opened page.
        EXPECT_EQ(Stack().Count(), 1u);
        EXPECT_EQ(Stack().Last(), home);
    }
}

// A tap on a link of the policy opens its address; a tap on the plain text around it opens
// nothing.
TEST_F(CommonPagesTests, APolicyLinkOpensItsAddressAndPlainTextNothing) {
    Press<app::PrivacyPolicyButton>();
    auto* page = dynamic_cast<app::PrivacyPolicyPage*>(Stack().Last().get());
    ASSERT_NE(page, nullptr);
    auto* text = page->ElementsContainer()
                     ->TextScrollRect()
                     ->Content()
                     ->GetGameObject()
                     .Find("Text")
                     ->GetComponent<engine::Text>();
    // A run's Link is an index into Links(), so 0 stands for the address ending in "a" and 1 for
    // the one ending in "b".
    const auto layout = text->GetLayout();
    ASSERT_THAT(layout->Links(), ElementsAre("https://example.org/a", "https://example.org/b"));
    // The links read the networks' names.
    EXPECT_THAT(text->GetText(), testing::HasSubstr("Network A</color></link>"));
    EXPECT_THAT(text->GetText(), testing::HasSubstr("Network B</color></link>"));
    const engine::ScreenRect box = text->GetRectTransform().GetScreenRect();
    // Runs are placed relative to the text's box, so the box's corner is added: with the box at X
    // 100, a run at 10 that is 40 wide is tapped at 130. The first run of a link is enough, even
    // if the link is split into several. With no such run the point is (-1, -1), and the address
    // would be missing from the list checked at the end.
    auto centreOfRun = [&](int link) {
        for (const auto& run : layout->Runs())
            if (run.Link == link) return engine::Vector2{box.X + run.X + run.Width / 2, box.Y + run.Y + run.Height / 2};
        return engine::Vector2{-1, -1};
    };
    Tap({box.X + 20, box.Y + 20});  // the first heading
    // The links are tapped in reverse, so the recorded order b, a shows that each tap opened its
    // own link.
    Tap(centreOfRun(1));
    Tap(centreOfRun(0));
    EXPECT_THAT(urls->Urls(), ElementsAre("https://example.org/b", "https://example.org/a"));
}

// Contact us opens the report box over the topmost page; Rate us opens the store page; Share
// copies the store page's address and says so.
TEST_F(CommonPagesTests, ContactRateAndShareReachTheReportBoxTheStoreAndTheClipboard) {
    EXPECT_EQ(app::InAppReview::AppBundleUrl(), StorePage);
    Press<app::ContactUsButton>();
    // The box belongs to home's own local stack rather than the main one, which is why it is
    // looked for and hidden there.
    ASSERT_EQ(home->LocalPageStack().Count(), 1u);
    EXPECT_NE(dynamic_cast<app::ReportBox*>(home->LocalPageStack().Last().get()), nullptr);
    home->LocalPageStack().HideLast();
    Rt().RunFor(1);

    Press<app::RateUsButton>();
    // The exact match also shows that Contact us, pressed earlier, opened no link.
    EXPECT_THAT(urls->Urls(), ElementsAre(StorePage));

    Press<app::ShareButton>();
    EXPECT_EQ(engine::Clipboard::GetText(), StorePage);
    ASSERT_NE(engine::NativeMessageBox::Current(), nullptr);
    EXPECT_EQ(engine::NativeMessageBox::Current()->Message(), "The app's link is copied. Send it to a friend!");
}

// A link that nothing could open says so in the toast; one that opened says nothing more.
TEST_F(CommonPagesTests, RateUsSaysSoWhenNothingCouldOpenTheStorePage) {
    engine::GameObject::Create("Notice").AddComponent<app::NothingOpenedNotice>();
    const struct {
        bool opened;
        bool toast;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened ? "opened" : "not opened");
        // Outlasts a toast left by an earlier press, so that what is showing afterwards can only
        // come from this case.
        Rt().RunFor(engine::NativeMessageBox::VisibleSeconds + 1);
        urls->SetResult(c.opened);
        Press<app::RateUsButton>();
        auto* toast = engine::NativeMessageBox::Current();
        // Current() can be null when there has been no toast yet, which counts as not showing.
        EXPECT_EQ(toast && toast->IsShowing(), c.toast);
        if (c.toast) {
            EXPECT_EQ(toast->Message(), "No web browser could open the link.");
        }
    }
}

}  // namespace

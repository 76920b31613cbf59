// The onboarding on its real template, over a test page and, at start-up, over the main menu,
// with the shipped interface tables and a preference store of the test's own.

#include <gmock/gmock.h>

#include <sqlite3.h>

#include "app/ApplicationStarter.h"
#include "base/OnboardingRequirementController.h"
#include "base/PreferenceKeys.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "scene/templates/OnboardingTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "store/DataBaseExecuters.h"
#include "test/app/pages/PageTestScene.h"
#include "test/app/queries/CatalogWriter.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/TempDir.h"
#include "ui/core/UISubmitKeyHandler.h"
#include "ui/pages/MainMenuPageCreator.h"
#include "ui/pages/OnboardingPageCreator.h"
#include "ui/pages/StartLoadingPageCreator.h"

namespace {

using app::OnboardingPage;
using app::OnboardingRequirementController;

// The tests open the onboarding in the local stack of a shown page and then look at two results:
// where the page ends up, and the stored IsNeedOnboarding flag, which has to be 0 once the
// onboarding is disposed.
class OnboardingPageTests : public test::PageSceneFixture {
protected:
    OnboardingPageTests() {
        UseShippedInterfaceTexts();
        engine::GameObject::Create("OnboardingCreator")
            .AddComponent<app::OnboardingPageCreator>(
                app::OnboardingTemplates::OnboardingPage(app::AnimationSettings{}));
    }

    // The parent has to be shown already, because the onboarding's container is placed under the
    // parent's transform. On return the show has ended, so taps can follow at once.
    std::shared_ptr<OnboardingPage> ShowOnboarding(app::UISimplePage& parent) {
        auto onboarding = std::make_shared<OnboardingPage>(parent);
        parent.LocalPageStack().ShowLast(onboarding);
        Settle();
        return onboarding;
    }
    // Call it only while the onboarding is open, as the container has to be found under its parent
    // by name.
    static app::OnboardingPageElementsContainer& Container(OnboardingPage& page) {
        // The page keeps its container to itself; the tour and the user find it under the parent.
        auto* container = page.Parent()->Transform()->GetGameObject().Find("OnboardingPageElementsContainer");
        return *container->GetComponent<app::OnboardingPageElementsContainer>();
    }
    // The indices of the screens that are active.
    static std::vector<int> ActiveScreens(OnboardingPage& page) {
        // All active screens are returned rather than the first, so a comparison with {2} also
        // fails when two screens are active at once.
        std::vector<int> active;
        std::vector<app::OnboardingScreen*> screens = Container(page).OnboardingScreens();
        for (size_t i = 0; i < screens.size(); ++i)
            if (screens[i]->GetGameObject().ActiveInHierarchy()) active.push_back(static_cast<int>(i));
        return active;
    }
    static std::string Caption(engine::Button* button) {
        return button->GetGameObject().Find("Label")->GetComponent<engine::Text>()->GetText();
    }
    // Taps the middle of the target's screen rectangle: one at (100, 200) sized 40 by 20 is tapped
    // at (120, 210). Unlike Press(), this goes through input, so the target also has to be where
    // it can be reached.
    void TapOn(engine::Component& target) {
        const engine::ScreenRect r = engine::RectTransform::Of(target.GetGameObject()).GetScreenRect();
        Tap({r.X + r.Width / 2, r.Y + r.Height / 2});
    }
    // The three checks tell a written 0 from a flag that was never stored. With no key, GetInt
    // would give -1 here, and the controller would still report the onboarding as needed.
    static void ExpectOnboardingNoLongerNeeded() {
        EXPECT_TRUE(engine::Preferences::HasKey(app::PreferenceKeys::IsNeedOnboarding));
        EXPECT_EQ(engine::Preferences::GetInt(app::PreferenceKeys::IsNeedOnboarding, -1), 0);
        EXPECT_FALSE(OnboardingRequirementController::IsRequierement());
    }

    // Being a member, it is made after the base fixture and before this class's constructor body.
    // GoogleTest builds a new fixture for each test, so one test's flag does not reach the next.
    test::ScopedPreferenceStore preferences;
};

TEST_F(OnboardingPageTests, NextWalksTheScreensOneAtATimeAndNextOnTheLastClosesThePageWithoutWrapping) {
    auto page = ShowPage("menu");
    Settle();
    auto onboarding = ShowOnboarding(*page);
    app::OnboardingPageElementsContainer& container = Container(*onboarding);
    ASSERT_EQ(container.OnboardingScreens().size(), 4u);
    EXPECT_EQ(ActiveScreens(*onboarding), std::vector<int>{0});
    EXPECT_TRUE(OnboardingRequirementController::IsRequierement()) << "nothing is written while it is open";

    TapOn(*container.PreviousButton());
    EXPECT_EQ(onboarding->NowScreenIndex(), 0) << "Previous on the first screen does nothing";
    EXPECT_EQ(ActiveScreens(*onboarding), std::vector<int>{0});

    // Each row gives the button to tap, the screen expected after it and the caption Next then
    // has. From screen 0 the indices run 1, 2, 1, 2, 3, so a step back is tried midway. The
    // caption turns to "Start" only on 3, the last of the four screens.
    struct Step {
        const char* button;
        int screen;
        const char* nextCaption;
    } steps[] = {
        {"Next", 1, "Next"}, {"Next", 2, "Next"}, {"Previous", 1, "Next"}, {"Next", 2, "Next"}, {"Next", 3, "Start"},
    };
    for (const Step& step : steps) {
        TapOn(std::string(step.button) == "Next" ? *container.NextButton() : *container.PreviousButton());
        Step();
        EXPECT_EQ(onboarding->NowScreenIndex(), step.screen) << "after " << step.button;
        EXPECT_EQ(ActiveScreens(*onboarding), std::vector<int>{step.screen});
        EXPECT_EQ(Caption(container.NextButton()), step.nextCaption);
    }

    TapOn(*container.NextButton());
    // The page leaves the stack at once, but the dispose, which writes the flag, comes after the
    // hide. That is why the remaining checks wait for Settle.
    EXPECT_FALSE(onboarding->IsInStack());
    EXPECT_EQ(onboarding->NowScreenIndex(), 3) << "never wraps to the first screen";
    Settle();
    EXPECT_TRUE(onboarding->IsDisposed());
    EXPECT_TRUE(page->LocalPageStack().IsEmpty());
    EXPECT_TRUE(page->IsInStack());
    ExpectOnboardingNoLongerNeeded();
}

// However the page goes, the flag is written when it is disposed.
// By keys alone: Right and Left step as swipes do, and Enter with nothing focused presses Next,
// through the last screen's Start.
TEST_F(OnboardingPageTests, TheArrowsStepTheScreensAndEnterGoesOnToTheEnd) {
    // Of the tests here only this one pushes Enter, so it adds the submit key handler itself.
    engine::GameObject::Create("Keys").AddComponent<app::UISubmitKeyHandler>();
    auto page = ShowPage("menu");
    Settle();
    auto onboarding = ShowOnboarding(*page);
    auto key = [this](engine::EditKey k) {
        Push(engine::KeyPress{k});
        Settle();
    };
    key(engine::EditKey::Right);
    key(engine::EditKey::Right);
    EXPECT_THAT(ActiveScreens(*onboarding), testing::ElementsAre(2));
    key(engine::EditKey::Left);
    EXPECT_THAT(ActiveScreens(*onboarding), testing::ElementsAre(1));
    // The walk stands on screen 1 here: two Enters lead to 2 and 3, and the third presses Start.
    for (int i = 0; i < 3; ++i) key(engine::EditKey::Enter);
    EXPECT_TRUE(onboarding->IsDisposed()) << "Enter on the last screen pressed Start";
    ExpectOnboardingNoLongerNeeded();
}

TEST_F(OnboardingPageTests, EveryWayOfClosingRecordsThatOnboardingIsNoLongerNeeded) {
    enum class Way { LastNext, SkipOnTheFirst, BackKey, ParentClosed };
    struct Case {
        const char* name;
        Way way;
    } cases[] = {{"Next on the last screen", Way::LastNext},
                 {"Skip on the first screen", Way::SkipOnTheFirst},
                 {"the back key", Way::BackKey},
                 {"the page under it closing", Way::ParentClosed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the flag the previous case wrote. Otherwise the check at the end would pass even
        // if this way of closing wrote nothing.
        engine::Preferences::DeleteKey(app::PreferenceKeys::IsNeedOnboarding);
        auto page = ShowPage("page");
        Settle();
        auto onboarding = ShowOnboarding(*page);
        switch (c.way) {
            case Way::LastNext:
                // Three presses go from screen 0 to screen 3 and the fourth closes the page, with
                // no wait between them.
                for (int i = 0; i < 4; ++i) Container(*onboarding).NextButton()->Press();
                break;
            case Way::SkipOnTheFirst:
                TapOn(*Container(*onboarding).SkipButton());
                break;
            case Way::BackKey:
                PressBackKey();
                break;
            case Way::ParentClosed:
                // Nothing is asked of the onboarding itself: its dispose has to follow from the
                // page under it going away.
                Stack().HideLast();
                break;
        }
        Settle();
        EXPECT_TRUE(onboarding->IsDisposed());
        ExpectOnboardingNoLongerNeeded();
        // After ParentClosed the main stack is already empty, while the other ways leave the page
        // open. Hiding it here lets each case start from an empty stack.
        if (!Stack().IsEmpty()) Stack().HideLast();
        Settle();
    }
}

TEST_F(OnboardingPageTests, ATemplateWithoutScreensClosesThePageAtOnceAndStillWritesTheFlag) {
    // A second creator takes the place of the first, as a scene with this template would have.
    engine::GameObject::Create("EmptyOnboardingCreator")
        .AddComponent<app::OnboardingPageCreator>(engine::Template<app::OnboardingPageElementsContainer>(
            [](engine::GameObject* parent) -> app::OnboardingPageElementsContainer& {
                auto& root = test::ContainerRoot("OnboardingPageElementsContainer", parent);
                root.GetGameObject().AddComponent<app::OverlayPageAlphaAnimator>(test::TestFades());
                auto& container = root.GetGameObject().AddComponent<app::OnboardingPageElementsContainer>();
                // Only the two buttons are given and no screens, so there is no first screen to
                // show and NowScreenIndex stays at -1.
                app::OnboardingPageElementsContainer::Widgets widgets;
                widgets.PreviousButton = &test::AddButton(root, "PreviousButton");
                widgets.NextButton = &test::AddButton(root, "NextButton");
                container.SetWidgets(widgets);
                return container;
            }));
    auto page = ShowPage("page");
    Settle();
    auto onboarding = std::make_shared<OnboardingPage>(*page);
    // Shown by hand because ShowOnboarding would settle first. Without that wait, the next checks
    // prove that the page had left the stack by the time ShowLast returned.
    page->LocalPageStack().ShowLast(onboarding);
    EXPECT_FALSE(onboarding->IsInStack());
    EXPECT_TRUE(page->LocalPageStack().IsEmpty());
    EXPECT_EQ(onboarding->NowScreenIndex(), -1);
    Settle();
    EXPECT_TRUE(onboarding->IsDisposed());
    ExpectOnboardingNoLongerNeeded();
}

// ---- at start-up ------------------------------------------------------------------------------

class OnboardingAtStartTests : public OnboardingPageTests {
protected:
    // Each setter returns the folder it replaces, which is kept for the destructor. The base
    // constructor has run by then, so the shipped texts are requested before the packaged assets
    // folder changes.
    OnboardingAtStartTests()
        : previousData(engine::Paths::SetDataFolder(data.Path())),
          previousAssets(engine::Paths::SetPackagedAssetsFolder(assets.Path())) {
        // sqlite3_open creates a missing file but not a missing folder, so "v2" has to exist
        // first.
        std::filesystem::create_directories(assets.Path() / "v2");
        sqlite3* db = nullptr;
        sqlite3_open((assets.Path() / "v2/objectsList.db").c_str(), &db);
        sqlite3_exec(db, test::CatalogTablesText().c_str(), nullptr, nullptr, nullptr);
        // Closed before any launch, so the app is not sharing the file with this connection.
        sqlite3_close(db);
        auto& creators = engine::GameObject::Create("StartCreators");
        creators.AddComponent<app::StartLoadingPageCreator>(
            app::PageTemplates::StartLoadingPage(app::AnimationSettings{}));
        // The menu's own widgets do not matter here: a bare container with a fade.
        creators.AddComponent<app::MainMenuPageCreator>(engine::Template<app::MainMenuPageElementsContainer>(
            [](engine::GameObject* parent) -> app::MainMenuPageElementsContainer& {
                auto& root = test::ContainerRoot("MainMenuPageElementsContainer", parent);
                root.GetGameObject().AddComponent<app::SimplePageAlphaAnimator>(test::TestFades());
                return root.GetGameObject().AddComponent<app::MainMenuPageElementsContainer>();
            }));
    }
    // The order matters: pages go first, then the runtime they live in, then the databases, and
    // the old folders are put back last. The temporary folders are members, so they are destroyed
    // only after this body, when the databases are already closed.
    ~OnboardingAtStartTests() override {
        Stack().Clear();
        runtime.reset();
        app::DataBaseExecuters::Instance().Close();
        engine::Paths::SetDataFolder(previousData);
        engine::Paths::SetPackagedAssetsFolder(previousAssets);
    }

    // Runs the start-up as a launch does, up to the main menu, and returns the menu.
    app::UISimplePage& Launch() {
        starter = &engine::GameObject::Create("ApplicationStarter").AddComponent<app::ApplicationStarter>();
        engine::Button* loaded = nullptr;
        EXPECT_TRUE(Rt().RunUntil(
            [&] {
                // Looked up afresh on each check, because the button appears only during loading.
                // An object that exists but is still inactive counts as not loaded, and RunUntil
                // goes on.
                engine::GameObject* object = engine::Scene::Current().FindByName("LoadedButton");
                loaded = object && object->ActiveInHierarchy() ? object->GetComponent<engine::Button>() : nullptr;
                return loaded != nullptr;
            },
            15));
        loaded->Press();
        Settle();
        // The loading page has gone by now, so the one page left is the menu. An onboarding over
        // it is not counted, as it sits in the menu's local stack.
        EXPECT_EQ(Stack().Count(), 1u);
        // The stack holds the page, so the returned reference must not be used after Quit has
        // cleared it.
        return **Stack().begin();
    }
    // Ends a launch: the pages and the databases go, as they do with the process.
    void Quit() {
        // Settle lets the hides and the destroy finish before the databases are closed. Folders
        // and preferences are left alone, so the next Launch finds what this one stored.
        Stack().Clear();
        engine::GameObject::Destroy(starter->GetGameObject());
        Settle();
        app::DataBaseExecuters::Instance().Close();
    }

    // These must stay declared before the previous paths: members are initialized in order of
    // declaration, and the initializers of previousData and previousAssets use both folders.
    test::TempDir data, assets;
    std::filesystem::path previousData, previousAssets;
    // Set by Launch and destroyed by Quit, so every launch needs a Quit before the next one.
    app::ApplicationStarter* starter = nullptr;
};

TEST_F(OnboardingAtStartTests, TheOnboardingCoversTheMainMenuOnTheFirstStartOnly) {
    app::UISimplePage& first = Launch();
    ASSERT_EQ(first.LocalPageStack().Count(), 1u);
    auto onboarding = std::dynamic_pointer_cast<OnboardingPage>(first.LocalPageStack().Last());
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(ActiveScreens(*onboarding), std::vector<int>{0});
    PressBackKey();
    Settle();
    ExpectOnboardingNoLongerNeeded();
    Quit();

    // The same folders and preferences are used again, so the flag written by closing the
    // onboarding is what keeps it away this time.
    app::UISimplePage& second = Launch();
    EXPECT_TRUE(second.LocalPageStack().IsEmpty());
}

}  // namespace

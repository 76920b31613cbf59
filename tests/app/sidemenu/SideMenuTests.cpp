// The side menu on its real template over the real main menu: the three-bar button of the top
// bar opens it, and every way out -- its rows, a line of its drop-down, the dimmed background, a
// swipe of the panel, the back key -- closes it, while the row's own component opens its page.

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/localization/Locale.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Screen.h"
#include "scene/templates/InstructionPageTemplates.h"
#include "scene/templates/PageTemplates.h"
#include "scene/templates/SideMenuTemplates.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/core/SidePageDraggableElement.h"
#include "ui/core/UIEscapeKeyHandler.h"
#include "ui/pages/InstructionsDropdown.h"
#include "ui/pages/MainMenuPage.h"
#include "ui/pages/MainMenuPageCreator.h"
#include "ui/pages/PrivacyPolicyPage.h"
#include "ui/pages/PrivacyPolicyPageCreator.h"
#include "ui/pages/ReportBox.h"
#include "ui/pages/ReportBoxCreator.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/SettingsPageCreator.h"
#include "ui/pages/ShortInstructionPage.h"
#include "ui/pages/ShortInstructionPageCreator.h"
#include "ui/pages/SideMenu.h"
#include "ui/pages/SideMenuCreator.h"

namespace {

using engine::Vector2;

// Well right of the panel, on the dimmed background.
constexpr Vector2 BesideThePanel{980, 960};

class SideMenuTests : public test::ListsFixture {
protected:
    SideMenuTests() {
        // The flags of the main menu's language strip, which the build paints for the app.
        for (const engine::Locale& locale : engine::AvailableLocales())
            Package("localization/flags/" + locale.Code() + ".png", 4, 4);
        engine::GameObject::Create("UIEscapeKeyHandler").AddComponent<app::UIEscapeKeyHandler>();
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("MenuCreators");
        creators.AddComponent<app::MainMenuPageCreator>(app::PageTemplates::MainMenuPage(animations));
        creators.AddComponent<app::SettingsPageCreator>(app::PageTemplates::SettingsPage(animations));
        creators.AddComponent<app::PrivacyPolicyPageCreator>(app::PageTemplates::PrivacyPolicyPage(animations, {}));
        creators.AddComponent<app::ReportBoxCreator>(app::PageTemplates::ReportBox(animations));
        creators.AddComponent<app::ShortInstructionPageCreator>(
            app::InstructionPageTemplates::ShortInstructionPage(animations));
        creators.AddComponent<app::SideMenuCreator>(app::SideMenuTemplates::SideMenu(animations));
        home = std::make_shared<app::MainMenuPage>(Stack());
        Stack().ShowLast(home);
        Settle();
    }
    ~SideMenuTests() override { home.reset(); }
    // An engine callback that threw would only be logged; make it fail the test.
    void TearDown() override {
        for (engine::LogLevel level : {engine::LogLevel::Error, engine::LogLevel::Exception})
            for (const auto& entry : log.Entries(level)) ADD_FAILURE() << "logged: " << entry.Text;
    }

    // Long enough for any page animation, the panel's two-axis slide included.
    void Settle() { Rt().RunFor(2); }

    Vector2 CentreOf(engine::Component& widget) const {
        const engine::ScreenRect rect = widget.GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
        return {rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
    }

    // Taps the main menu's three-bar button and waits for the panel; returns the menu it opened.
    std::shared_ptr<app::SideMenu> OpenMenu() {
        engine::GameObject* button = home->ElementsContainer()->GetGameObject().Find("TopBar/SideMenuButton");
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        Tap(CentreOf(*button->GetComponent<engine::Button>()));
        Settle();
        auto menu = std::dynamic_pointer_cast<app::SideMenu>(home->LocalPageStack().Last());
        EXPECT_NE(menu, nullptr) << "the button opens the side menu over the main menu";
        return menu;
    }

    template <typename Page>
    static bool TopPageIs() {
        return Stack().Count() == 2 && dynamic_cast<Page*>(Stack().Last().get()) != nullptr;
    }

    std::shared_ptr<app::MainMenuPage> home;
};

// Whatever closes the menu, it leaves the main menu's local stack, slides out and is disposed;
// the row's own component opens its page, the background opens nothing.
TEST_F(SideMenuTests, EveryRowAndTheBackgroundCloseTheMenuAndTheRowsPageOpens) {
    AddAddons(1);
    struct Case {
        const char* name;
        std::function<engine::Button*(const app::SideMenuElementsContainer&)> button;
        std::function<bool(const app::LocalPageStack&)> opened;  // given the main menu's overlays
    } cases[] = {
        {"favourites", [](const auto& c) { return c.FavoritesButton(); },
         [](const auto&) { return TopPageIs<app::FavoriteAddonsListPage>(); }},
        {"privacy policy", [](const auto& c) { return c.PrivacyPolicyButton(); },
         [](const auto&) { return TopPageIs<app::PrivacyPolicyPage>(); }},
        {"settings", [](const auto& c) { return c.SettingsButton(); },
         [](const auto&) { return TopPageIs<app::SettingsPage>(); }},
        {"contact us", [](const auto& c) { return c.ContactUsButton(); },
         [](const app::LocalPageStack& overlays) {
             return Stack().Count() == 1 && overlays.Count() == 1 &&
                    dynamic_cast<app::ReportBox*>(overlays.Last().get()) != nullptr;
         }},
        {"background", [](const auto& c) { return c.BackgroundButton(); },
         [](const app::LocalPageStack& overlays) { return Stack().Count() == 1 && overlays.IsEmpty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<app::SideMenu> menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        engine::Button* button = c.button(*menu->ElementsContainer());
        ASSERT_NE(button, nullptr);
        const bool isBackground = button == menu->ElementsContainer()->BackgroundButton();
        Tap(isBackground ? BesideThePanel : CentreOf(*button));
        EXPECT_FALSE(menu->IsInStack()) << "the menu closed itself";
        Settle();
        EXPECT_TRUE(menu->IsDisposed());
        EXPECT_TRUE(c.opened(home->LocalPageStack())) << "the page it leads to is up";

        // Back to the bare main menu for the next case.
        if (!home->LocalPageStack().IsEmpty()) home->LocalPageStack().HideLast();
        if (Stack().Count() > 1) Stack().HideLast();
        Settle();
    }
}

// A line of the menu's drop-down closes the menu and opens that kind's short instruction; once
// the menu is sliding out, its drop-down no longer answers.
TEST_F(SideMenuTests, ALineOfTheInstructionsDropDownClosesTheMenuAndOpensThatInstruction) {
    std::shared_ptr<app::SideMenu> menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    engine::Dropdown& dropdown = *menu->ElementsContainer()->InstructionDropdown()->Dropdown();
    ASSERT_EQ(dropdown.Options().size(), 3u);
    dropdown.SetValue(1);
    EXPECT_FALSE(menu->IsInStack());
    ASSERT_TRUE(TopPageIs<app::ShortInstructionPage>());
    EXPECT_EQ(static_cast<app::ShortInstructionPage&>(*Stack().Last()).InstructionType(), app::InstructionType::World);

    dropdown.SetValue(2);
    EXPECT_EQ(Stack().Count(), 2u) << "a pick while the menu hides opens nothing";
    Settle();
    EXPECT_TRUE(menu->IsDisposed());
}

// A drag of the panel towards the left edge closes the menu as the back key does; one that ends
// the other way lets the panel slide back and the menu stays.
TEST_F(SideMenuTests, SwipingThePanelClosedIsTheBackKey) {
    enum class Way { SwipeLeft, BackKey, SwipeBackRight };
    for (Way way : {Way::SwipeLeft, Way::BackKey, Way::SwipeBackRight}) {
        SCOPED_TRACE(static_cast<int>(way));
        std::shared_ptr<app::SideMenu> menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        app::SidePageDraggableElement& panel = *menu->ElementsContainer()->SideMenu();
        const Vector2 grip{300, 1500};  // on the panel, below its rows
        switch (way) {
            case Way::SwipeLeft:
                DragAlong(grip, grip + Vector2{-250, 0});
                break;
            case Way::BackKey:
                Push(engine::BackKey{});
                Step();
                break;
            case Way::SwipeBackRight:
                Press(grip);
                Step();
                MoveTo(grip + Vector2{-250, 0});
                Step();
                Release(grip + Vector2{20, 0});
                Step();
                break;
        }
        Settle();
        if (way == Way::SwipeBackRight) {
            EXPECT_TRUE(menu->IsInStack());
            EXPECT_EQ(panel.GetRectTransform().LocalPosition(), panel.ShowPositionBorder()) << "it slid back";
            home->LocalPageStack().HideLast();
            Settle();
            continue;
        }
        EXPECT_TRUE(home->LocalPageStack().IsEmpty());
        EXPECT_TRUE(menu->IsDisposed());
        EXPECT_EQ(Stack().Count(), 1u) << "the main menu itself stays";
    }
}

// As a person sees the open panel, on the phone's 1920 screen and in a taller window: the
// header, the rows and the footer follow each other with no empty band between them, the footer
// ends at the screen's bottom edge, and every row stays a comfortable size. Set SIDEMENU_SHOTS
// to a folder to keep the frames.
TEST_F(SideMenuTests, TheHeaderRowsAndFooterFillThePanelAtEveryScreenHeight) {
    const char* const parts[] = {"Header",
                                 "FavoriteAddonsListButton",
                                 "MyAddonsButton",
                                 "CategoriesListButton",
                                 "ShortInstructionButton",
                                 "PrivacyPolicyButton",
                                 "SettingsButton",
                                 "ContactUsButton",
                                 "Footer"};
    for (float height : {engine::DefaultLogicalScreenHeight, 2400.0f}) {
        SCOPED_TRACE(height);
        engine::Screen::SetHeight(height);
        std::shared_ptr<app::SideMenu> menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        engine::GameObject& panel = *menu->ElementsContainer()->GetGameObject().Find("SideMenu");
        float bottom = 0;
        for (const char* name : parts) {
            SCOPED_TRACE(name);
            engine::GameObject* part = panel.Find(name);
            ASSERT_NE(part, nullptr);
            const engine::ScreenRect rect = engine::RectTransform::Of(*part).GetScreenRect();
            EXPECT_NEAR(rect.Y, bottom, 1) << "right under the part before it";
            bottom = rect.Y + rect.Height;
            if (std::string_view(name).ends_with("Button")) {
                EXPECT_GE(rect.Height, 170);
                EXPECT_LE(rect.Height, 0.12f * height);
            }
        }
        EXPECT_NEAR(bottom, height, 1) << "the footer ends at the screen's bottom edge";

        engine::HeadlessRenderer renderer;
        renderer.RenderLayers(engine::DrawList::FrameLayers());
        if (const char* folder = std::getenv("SIDEMENU_SHOTS")) {
            std::filesystem::create_directories(folder);
            renderer.SaveScreenshot(std::filesystem::path(folder) /
                                    ("side-menu-" + std::to_string(static_cast<int>(height)) + ".png"));
        }
        home->LocalPageStack().HideLast();
        Settle();
    }
    engine::Screen::SetHeight(engine::DefaultLogicalScreenHeight);
}

// A disposed menu makes no container, and the one it had is gone, not pooled.
TEST_F(SideMenuTests, ADisposedMenuHasNoContainer) {
    std::shared_ptr<app::SideMenu> menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    engine::Ref<app::SideMenuElementsContainer> container(menu->ElementsContainer());
    EXPECT_EQ(container->Parent(), home->Transform()) << "laid out inside the main menu";
    home->LocalPageStack().HideLast();
    Settle();
    ASSERT_TRUE(menu->IsDisposed());
    EXPECT_EQ(menu->ElementsContainer(), nullptr);
    EXPECT_FALSE(container) << "its container was destroyed";
}

}  // namespace

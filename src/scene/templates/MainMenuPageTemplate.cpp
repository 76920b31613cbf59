#include "scene/templates/PageTemplates.h"

#include "engine/ui/Text.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "scene/templates/SideMenuTemplates.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/AddonsListButton.h"
#include "ui/pages/CategoriesListButton.h"
#include "ui/pages/ContactUsButton.h"
#include "ui/pages/FavoriteAddonsListButton.h"
#include "ui/pages/MainMenuPage.h"
#include "ui/pages/MyAddonsButton.h"
#include "ui/pages/NewAddonsNotice.h"
#include "ui/pages/PrivacyPolicyButton.h"
#include "ui/pages/RateUsButton.h"
#include "ui/pages/SearchButton.h"
#include "ui/pages/SettingsButton.h"
#include "ui/pages/ShareButton.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<MainMenuPageElementsContainer> PageTemplates::MainMenuPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<MainMenuPageElementsContainer>([moves](
                                                               GameObject* parent) -> MainMenuPageElementsContainer& {
        RectTransform* page = nullptr;
        auto& container = PageFrame<MainMenuPageElementsContainer>("MainMenuPageElementsContainer", parent, moves,
                                                                   BackKey::Ignored, page);
        auto& root = *page;
        auto& bar = RectTransform::Of(kit::Panel(root, "TopBar", theme::Primary).GetGameObject());
        kit::TopBand(bar, theme::TopBarHeight);
        auto& title = kit::Label(bar, "Title", "Add-on catalog", theme::HeadingSize, theme::OnPrimary, TextAlignH::Left,
                                 kit::Weight::Bold);
        kit::Stretch(RectTransform::Of(title.GetGameObject()), kit::BarTitleInset, 0, theme::Margin, 0);
        SideMenuTemplates::SideMenuButton(bar);

        // The search entry: what looks like the list's search field, under the bar; a tap opens
        // the list with the field focused.
        auto& searchBand = RectOf(kit::Panel(root, "SearchBar", theme::Primary));
        kit::TopBand(searchBand, 150, theme::TopBarHeight);
        auto& search = LocalizedButton(searchBand, "SearchButton", {"Search", "Placeholder"}, theme::Surface,
                                       theme::TextSecondary);
        kit::Stretch(RectOf(search), theme::Margin, 20, theme::Margin, 20);
        auto& searchLabel = *search.GetGameObject().Find("Label")->GetComponent<engine::Text>();
        engine::TextSettings searchText = searchLabel.Settings();
        searchText.AlignH = TextAlignH::Left;
        searchText.Bold = false;
        searchText.FontSize = theme::BodySize;
        searchLabel.SetSettings(searchText);
        kit::Stretch(RectOf(searchLabel), theme::Gap, 0, theme::Gap, 0);
        search.GetGameObject().AddComponent<SearchButton>();

        auto& welcome = LocalizedLabel(root, "Welcome", {"MainMenu", "Welcome"}, theme::HeadingSize, theme::TextPrimary,
                                       uikit::Weight::Bold);
        kit::TopBand(RectTransform::Of(welcome.GetGameObject()), 90, theme::TopBarHeight + 165, theme::Margin);
        auto& hint = LocalizedLabel(root, "Hint", {"MainMenu", "Hint"}, theme::BodySize, theme::TextSecondary);
        kit::TopBand(RectTransform::Of(hint.GetGameObject()), 120, theme::TopBarHeight + 255, theme::Margin);
        kit::ShrinkToFit(hint, theme::CaptionSize);
        hint.GetGameObject().AddComponent<NewAddonsNotice>();

        auto& addons =
            MenuButton(root, "AddonsListButton", {"MainMenu", "AddonsList"}, 575, parts::ButtonStyle::Primary);
        addons.GetGameObject().AddComponent<AddonsListButton>();
        auto& favorites = RowButton(root, "FavoriteAddonsListButton", {"MainMenu", "FavoriteAddonsList"}, 0, 3,
                                    parts::ButtonStyle::Secondary, theme::ButtonHeight, 745, parts::RowEdge::Top);
        favorites.GetGameObject().AddComponent<FavoriteAddonsListButton>();
        auto& categories = RowButton(root, "CategoriesListButton", {"CategoriesList", "Title"}, 1, 3,
                                     parts::ButtonStyle::Secondary, theme::ButtonHeight, 745, parts::RowEdge::Top);
        categories.GetGameObject().AddComponent<CategoriesListButton>();
        auto& mine = RowButton(root, "MyAddonsButton", {"MainMenu", "MyAddons"}, 2, 3, parts::ButtonStyle::Secondary,
                               theme::ButtonHeight, 745, parts::RowEdge::Top);
        mine.GetGameObject().AddComponent<MyAddonsButton>();
        // Three to a row: a long word shrinks rather than breaking.
        for (engine::Button* cell : {&favorites, &categories, &mine})
            kit::ShrinkToFit(*cell->GetGameObject().Find("Label")->GetComponent<engine::Text>(),
                             theme::CaptionSize - 6);

        // The drop-down carries the button component that opens the picked instruction, and is
        // named after it.
        auto& instructions = SideMenuTemplates::InstructionsDropdown(root, "ShortInstructionButton");
        kit::TopBand(instructions, theme::ButtonHeight, 915, theme::Margin);

        auto& language = LocalizedLabel(root, "LanguageTitle", {"MainMenu", "Language"}, theme::BodySize,
                                        theme::TextSecondary, uikit::Weight::Bold);
        kit::TopBand(RectOf(language), 60, 1085, theme::Margin);
        auto& strip = LanguageWidgets::BuildFlagStrip(root);
        kit::TopBand(strip, LanguageWidgets::FlagStripHeight, 1150, theme::Margin);

        // The common pages, two rows held to the page's bottom edge, so that they stay above a
        // banner when one takes the screen's bottom strip.
        const auto small = [&](const char* name, const char* caption, int column, int columns,
                               float bottom) -> GameObject& {
            auto& button = RowButton(root, name, {"CommonButtons", caption}, column, columns,
                                     parts::ButtonStyle::Secondary, SmallButtonHeight, bottom, parts::RowEdge::Bottom);
            button.GetGameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(theme::CaptionSize);
            return button.GetGameObject();
        };
        small("SettingsButton", "Settings", 0, 2, theme::Gap + SmallButtonHeight + theme::Gap)
            .AddComponent<SettingsButton>();
        small("PrivacyPolicyButton", "PrivacyPolicy", 1, 2, theme::Gap + SmallButtonHeight + theme::Gap)
            .AddComponent<PrivacyPolicyButton>();
        small("ShareButton", "Share", 0, 3, theme::Gap).AddComponent<ShareButton>();
        small("RateUsButton", "RateUs", 1, 3, theme::Gap).AddComponent<RateUsButton>();
        small("ContactUsButton", "ContactUs", 2, 3, theme::Gap).AddComponent<ContactUsButton>();
        return container;
    });
}

}  // namespace app

#include "scene/templates/SideMenuTemplates.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/MenuIcons.h"
#include "scene/ProceduralArt.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "ui/core/SidePageBackground.h"
#include "ui/core/SidePageDraggableElement.h"
#include "ui/core/SidePagePositionAnimator.h"
#include "ui/pages/CategoriesListButton.h"
#include "ui/pages/ContactUsButton.h"
#include "ui/pages/FavoriteAddonsListButton.h"
#include "ui/pages/InstructionsDropdown.h"
#include "ui/pages/MyAddonsButton.h"
#include "ui/pages/PrivacyPolicyButton.h"
#include "ui/pages/SettingsButton.h"
#include "ui/pages/ShortInstructionButton.h"
#include "ui/pages/SideMenu.h"
#include "ui/pages/SideMenuButton.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignH;
namespace kit = uikit;
using kit::RectOf;

// Geometry of the panel, logical pixels. The panel is as tall as the screen: its column lays
// the header, the rows and the footer out from the top, the footer at the bottom, and shares
// the height left over between the header and the rows, so that neither the 1920 screen nor a
// taller window leaves an empty band above the footer.
constexpr float PanelWidth = 780;
constexpr float HeaderHeight = 440;  // at least; grows by two shares of the height left over
constexpr float EmblemSize = 180;
constexpr float RowHeight = 170;                                        // at least; each row grows by one share
constexpr float IconWidth = 84;                                         // the icon's square at a row's left
constexpr float RowTextInset = theme::Margin + IconWidth + theme::Gap;  // where a row's caption starts
constexpr float DividerHeight = 2;
constexpr float FooterHeight = 220;
constexpr const char* AppVersion = "1.0";

// A part of the panel's column: at least `height` tall, plus `shares` of the height left over.
RectTransform& InColumn(RectTransform& rect, float height, float shares) {
    auto& size = rect.GetGameObject().AddComponent<engine::LayoutElement>();
    size.SetMinHeight(height);
    size.SetPreferredHeight(height);
    size.SetFlexibleHeight(shares);
    return rect;
}

RectTransform& ListRow(RectTransform& rect) { return InColumn(rect, RowHeight, 1); }

// The drawn icon at the left of a row.
void RowIcon(RectTransform& row, art::MenuIcon kind) {
    auto& icon = kit::Panel(row, "Icon", engine::Color::White());
    icon.SetSprite(art::MenuIconSprite(kind, theme::Primary, static_cast<int>(IconWidth)));
    icon.SetRaycastTarget(false);
    auto& rect = RectOf(icon);
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({IconWidth, IconWidth});
    rect.SetAnchoredPosition({theme::Margin, 0});
}

// A thin line under a row, from its caption to the panel's right edge.
void RowDivider(RectTransform& row) {
    auto& line = RectOf(kit::Panel(row, "Divider", theme::SurfaceBorder));
    kit::BottomBand(line, DividerHeight);
    line.SetAnchoredPosition({RowTextInset / 2, 0});
    line.SetSizeDelta({-RowTextInset, DividerHeight});
}

// Whether a row has the thin line under it: the last one has the footer's line below it instead.
enum class RowLine { Below, None };

// A row of the panel: the icon and the caption on white, darker while pressed, carrying the
// common-button component Component (and named after it).
template <typename Component>
engine::Button& MenuRow(RectTransform& panel, const char* name, engine::LocalizedString caption, art::MenuIcon glyph,
                        RowLine line = RowLine::Below) {
    engine::Button& button = kit::LocalizedButton(panel, name, std::move(caption), theme::Surface, theme::TextPrimary);
    RectTransform& rect = ListRow(RectOf(button));
    engine::ColorBlock colors = button.Colors();
    colors.Pressed = theme::Track;
    button.SetColors(colors);
    auto& label = *button.GetGameObject().Find("Label")->GetComponent<engine::Text>();
    engine::TextSettings settings = label.Settings();
    settings.AlignH = TextAlignH::Left;
    settings.Bold = false;
    label.SetSettings(settings);
    kit::Stretch(RectOf(label), RowTextInset, 0, theme::Margin, 0);
    RowIcon(rect, glyph);
    if (line == RowLine::Below) RowDivider(rect);
    button.GetGameObject().AddComponent<Component>();
    return button;
}

// The top of the panel: the app's mark and name on the primary colour, held to its bottom
// edge, so that a taller header grows above them.
void Header(RectTransform& panel) {
    auto& header = RectOf(kit::Panel(panel, "Header", theme::Primary));
    InColumn(header, HeaderHeight, 2);
    auto& emblem = kit::Panel(header, "Emblem", engine::Color::White());
    emblem.SetSprite(art::BlockEmblem(static_cast<int>(EmblemSize)));
    auto& mark = RectOf(emblem);
    mark.SetAnchors({0, 0}, {0, 0});
    mark.SetPivot({0, 0});
    mark.SetSizeDelta({EmblemSize, EmblemSize});
    mark.SetAnchoredPosition({theme::Margin, theme::Margin + 90 + theme::Gap});
    auto& title = kit::Label(header, "Title", "Add-on catalog", theme::HeadingSize, theme::OnPrimary, TextAlignH::Left,
                             kit::Weight::Bold);
    kit::BottomBand(RectOf(title), 90, theme::Margin, theme::Margin);
}

// The foot of the panel, at its bottom edge: a line, then the app's name and version.
void Footer(RectTransform& panel) {
    auto& footer = InColumn(RectTransform::Create("Footer", panel), FooterHeight, 0);
    auto& line = RectOf(kit::Panel(footer, "FooterDivider", theme::SurfaceBorder));
    kit::TopBand(line, DividerHeight, 0, theme::Margin);
    auto& name = kit::Label(footer, "AppName", "Add-on catalog", theme::BodySize, theme::TextPrimary, TextAlignH::Left,
                            kit::Weight::Bold);
    kit::TopBand(RectOf(name), 70, 40, theme::Margin);
    auto& version = kit::Label(footer, "AppVersion", "", theme::CaptionSize, theme::TextSecondary, TextAlignH::Left);
    kit::TopBand(RectOf(version), 60, 110, theme::Margin);
    engine::LocalizedString text{"MainMenu", "Version"};
    text.SetArguments({AppVersion});
    version.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(text));
}

}  // namespace

engine::Button& SideMenuTemplates::SideMenuButton(RectTransform& bar) {
    engine::Button& button = kit::BarButton(bar, "SideMenuButton", "\u2630");
    button.GetGameObject().AddComponent<app::SideMenuButton>();
    return button;
}

RectTransform& SideMenuTemplates::InstructionsDropdown(RectTransform& parent, std::string name) {
    auto& dropdown = LanguageWidgets::BuildLocalizedDropdown(parent, std::move(name), {"MainMenu", "Instructions"});
    auto line = [](InstructionType type, const char* caption) {
        return app::InstructionsDropdown::InstructionOptions{type, {{"MainMenu", caption}, {}}};
    };
    dropdown.GetGameObject().AddComponent<app::InstructionsDropdown>(
        std::vector<app::InstructionsDropdown::InstructionOptions>{line(InstructionType::Addon, "InstructionAddon"),
                                                                   line(InstructionType::World, "InstructionWorld"),
                                                                   line(InstructionType::Skins, "InstructionSkins")});
    dropdown.GetGameObject().AddComponent<ShortInstructionButton>();
    // The lines of the open list start where the drop-down's own text does.
    dropdown.GetGameObject().GetComponent<engine::Dropdown>()->Style().TextInset = theme::Margin;
    return dropdown;
}

engine::Template<SideMenuElementsContainer> SideMenuTemplates::SideMenu(const AnimationSettings& animations) {
    auto slide = animations.SideMenu;
    return engine::Template<SideMenuElementsContainer>([slide](GameObject* parent) -> SideMenuElementsContainer& {
        auto& root = kit::PageRoot("SideMenuElementsContainer", parent);
        kit::WholeWidth(root);  // the panel at the window's left edge, the dimmed rest beside it

        // The rest of the screen, dimmed as far as the panel is shown; a tap on it closes the
        // menu. It has a canvas group of its own, whose alpha the panel's progress sets.
        auto& scrim = kit::Panel(root, "BackgroundButton", theme::Scrim, kit::Taps::Catch);
        kit::Stretch(RectOf(scrim));
        scrim.GetGameObject().AddComponent<engine::CanvasGroup>().SetAlpha(0);
        auto& fading = scrim.GetGameObject().AddComponent<SidePageBackground>();
        auto& background = scrim.GetGameObject().AddComponent<engine::Button>();
        engine::ColorBlock still;
        still.Pressed = still.Normal;
        background.SetColors(still);

        // The panel: the whole height of the screen, at the left edge when shown. It takes the
        // taps between its rows, so that they do not reach the background.
        auto& panel = RectOf(kit::Panel(root, "SideMenu", theme::Surface, kit::Taps::Catch));
        panel.SetAnchors({0.5f, 0}, {0.5f, 1});
        panel.SetPivot({0.5f, 0.5f});
        panel.SetSizeDelta({PanelWidth, 0});
        auto& column = panel.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
        column.SetChildForceExpandHeight(false);
        auto& draggable = panel.GetGameObject().AddComponent<SidePageDraggableElement>(Side::Left);
        fading.SetSideDraggableElement(&draggable);
        Header(panel);
        auto& favorites = MenuRow<FavoriteAddonsListButton>(
            panel, "FavoriteAddonsListButton", {"MainMenu", "FavoriteAddonsList"}, art::MenuIcon::Favourites);
        auto& mine =
            MenuRow<MyAddonsButton>(panel, "MyAddonsButton", {"MainMenu", "MyAddons"}, art::MenuIcon::MyAddons);
        auto& categories = MenuRow<CategoriesListButton>(panel, "CategoriesListButton", {"CategoriesList", "Title"},
                                                         art::MenuIcon::Categories);
        auto& instructions = InstructionsDropdown(panel, "ShortInstructionButton");
        ListRow(instructions);
        // The drop-down's card is the row itself: no frame of its own, its hint where the other
        // captions are, an icon before it like theirs.
        auto& hint = *instructions.GetGameObject().Find("Placeholder")->GetComponent<engine::Text>();
        hint.SetColor(theme::TextPrimary);
        kit::Stretch(RectOf(hint), RowTextInset, 0, 90, 0);
        RowIcon(instructions, art::MenuIcon::Instructions);
        // The open list stays inside the panel, its shadow too.
        engine::DropdownStyle& listStyle = instructions.GetGameObject().GetComponent<engine::Dropdown>()->Style();
        listStyle.ListInset = theme::Gap;
        listStyle.TextInset = RowTextInset - theme::Gap;
        RowDivider(instructions);
        auto& privacy = MenuRow<PrivacyPolicyButton>(panel, "PrivacyPolicyButton", {"CommonButtons", "PrivacyPolicy"},
                                                     art::MenuIcon::Privacy);
        auto& settings =
            MenuRow<SettingsButton>(panel, "SettingsButton", {"CommonButtons", "Settings"}, art::MenuIcon::Settings);
        auto& contact = MenuRow<ContactUsButton>(panel, "ContactUsButton", {"CommonButtons", "ContactUs"},
                                                 art::MenuIcon::Contact, RowLine::None);

        Footer(panel);

        root.GetGameObject().AddComponent<SidePagePositionAnimator>(slide, &draggable);
        auto& container = root.GetGameObject().AddComponent<SideMenuElementsContainer>();
        container.SetIsHideByEscape(true);
        container.SetWidgets({&favorites, instructions.GetGameObject().GetComponent<app::InstructionsDropdown>(),
                              &privacy, &settings, &contact, &background, &draggable, &categories, &mine});
        return container;
    });
}

}  // namespace app

/*
 * Builds the app's main menu page and its sideways row of featured add-on cards as templates, so
 * the object tree is made only when a template's builder runs with a parent. The page is laid out
 * in three parts: the bar and search entry at the top, a scrolling column in the middle, and two
 * rows of small buttons held to the bottom edge. Positions in the column are a chain of
 * compile-time offsets, each taken from the one above, so changing one height moves what follows.
 * What a button does lives in the component added to it, while the code here settles looks, places
 * and texts. The icon helpers look up a child named "Label", so they run after the button has been
 * made.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/MenuIcons.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "scene/templates/SideMenuTemplates.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/AddonsListButton.h"
#include "ui/pages/CategoriesListButton.h"
#include "ui/pages/ContactUsButton.h"
#include "ui/pages/FavoriteAddonsListButton.h"
#include "ui/pages/FeaturedAddonCard.h"
#include "ui/pages/FeaturedAddonsStrip.h"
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

namespace {

// The column between the search entry and the common pages' rows, logical pixels.
constexpr float MenuTop = theme::TopBarHeight + 150;
// Two rows of small buttons with a Gap under each. This equals the top edge of the upper row as
// the `small` calls place it, so a change to their bottom offsets has to be made here too, or the
// column would run under the rows or stop short of them.
constexpr float MenuBottom = theme::Gap + SmallButtonHeight + theme::Gap + SmallButtonHeight;
// The column's height on a page 1920 high. It is 8 less than the view between MenuTop and
// MenuBottom, so at full height there is nothing to scroll; on a shorter page the view shrinks,
// this stays fixed, and the difference becomes the scroll range.
constexpr float MenuContentHeight = 1920 - MenuTop - MenuBottom - 8;

constexpr float IconSize = 64;       // on the menu's own buttons
constexpr float SmallIconSize = 44;  // on the common pages' buttons

constexpr float FeaturedCardWidth = 236;
constexpr float FeaturedPictureSize = 152;
// 152 + 74 = 226. The row in the menu takes the same height, and AddonsTop below is counted from
// it.
constexpr float FeaturedCardHeight = FeaturedPictureSize + 74;
// The welcome takes 12 to 88 and the hint's band 88 to 208, so the cards start 4 below the hint. A
// taller hint needs a larger value here.
constexpr float FeaturedTop = 212;  // from the column's top, below the welcome and its hint

// One picture of the row: the add-on's preview, its name under it on up to two lines; the card a
// button.
engine::Template<FeaturedAddonCard> FeaturedCardTemplate() {
    // The builder captures nothing, so the template can be kept and run once for each card after
    // this function has returned.
    return engine::Template<FeaturedAddonCard>([](GameObject* parent) -> FeaturedAddonCard& {
        auto& card = RectTransform::Create("FeaturedAddonCard", parent);
        card.SetSizeDelta({FeaturedCardWidth, FeaturedCardHeight});
        auto& surface = card.GetGameObject().AddComponent<engine::Image>();
        surface.SetColor(theme::Surface);
        auto& button = card.GetGameObject().AddComponent<engine::Button>();
        engine::ColorBlock colors;
        colors.Pressed = engine::Color::FromRgba8(228, 236, 222);
        button.SetColors(colors);

        // Anchor and pivot are both the middle of the top edge, so the picture hangs from there; y
        // grows upwards, hence -8 for a gap of 8 below the card's top.
        auto& slot = RectTransform::Create("PreviewImage", card);
        slot.SetAnchors({0.5f, 1}, {0.5f, 1});
        slot.SetPivot({0.5f, 1});
        slot.SetSizeDelta({FeaturedPictureSize, FeaturedPictureSize});
        slot.SetAnchoredPosition({0, -8});
        ImageLoader& preview = PictureSlot(slot, PictureDetail::Plain);

        auto& name = kit::Label(card, "AddonNameText", "", theme::CaptionSize - 6, theme::TextPrimary,
                                TextAlignH::Center, kit::Weight::Bold);
        kit::BottomBand(RectOf(name), 64, 4, 8);
        engine::TextSettings settings = name.Settings();
        settings.Overflow = engine::TextOverflow::Ellipsis;
        settings.MaxCharacters = kit::NameMaxCharacters;
        name.SetSettings(settings);
        // A long name takes a second line, shrinks a little, and only then ends in an ellipsis.
        kit::ShrinkToFit(name, 22);
        // Read again because the copy above predates ShrinkToFit; writing that copy back would
        // undo what the call had set.
        settings = name.Settings();
        settings.Wrap = true;
        settings.LineSpacing = 0.95f;
        name.SetSettings(settings);
        auto& nameText = name.GetGameObject().AddComponent<LocalizedFromDBText>();
        // Added last, as it is handed pointers to the name, picture and button, which must exist
        // by then.
        return card.GetGameObject().AddComponent<FeaturedAddonCard>(
            FeaturedAddonCard::Widgets{&nameText, &preview, &button});
    });
}

// An icon at the left of a menu button in the label's colour; the label keeps its centre in the
// room after the icon, so that icon and text read as one.
void WithIcon(engine::Button& button, art::MenuIcon kind, engine::Color color, float size, float inset) {
    auto& rect = RectOf(button);
    // White leaves the sprite's own colour unchanged; the wanted colour is already given to
    // MenuIconSprite.
    auto& icon = kit::Panel(rect, "Icon", engine::Color::White());
    icon.SetSprite(art::MenuIconSprite(kind, color, static_cast<int>(size)));
    // The icon lies over the button, so it is left out of hit testing and a tap on it reaches the
    // button.
    icon.SetRaycastTarget(false);
    auto& iconRect = RectOf(icon);
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.SetPivot({0, 0.5f});
    iconRect.SetSizeDelta({size, size});
    iconRect.SetAnchoredPosition({inset, 0});
    // The left inset exceeds the right one by size + 8, which moves the label's centre right by
    // half of that: 36 for an icon of 64, 26 for one of 44. A button without a "Label" child just
    // gets the icon.
    if (GameObject* label = button.GetGameObject().Find("Label"))
        kit::Stretch(RectTransform::Of(*label), inset + size + 8, 0, inset, 0);
}

// The icon above the label, for a button a third of the row wide: the label keeps the whole width.
void WithIconAbove(engine::Button& button, art::MenuIcon kind, engine::Color color, float size) {
    auto& rect = RectOf(button);
    auto& icon = kit::Panel(rect, "Icon", engine::Color::White());
    icon.SetSprite(art::MenuIconSprite(kind, color, static_cast<int>(size)));
    icon.SetRaycastTarget(false);
    auto& iconRect = RectOf(icon);
    iconRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    iconRect.SetPivot({0.5f, 1});
    iconRect.SetSizeDelta({size, size});
    iconRect.SetAnchoredPosition({0, -18});
    // The label's area starts 4 below the icon: for an icon of 44 that is 18 + 44 + 4 = 66 from
    // the button's top, and it ends 10 above the bottom.
    if (GameObject* label = button.GetGameObject().Find("Label"))
        kit::Stretch(RectTransform::Of(*label), 12, 18 + size + 4, 12, 10);
}

}  // namespace

// The row of pictures, scrolled sideways, the page's margin before the first card.
RectTransform& PageTemplates::FeaturedAddonsStrip(RectTransform& parent) {
    // The panel is invisible but catches touches, so a drag that starts in a gap between cards
    // still scrolls the row.
    auto& view = RectOf(kit::Panel(parent, "FeaturedAddonsStrip", kit::Clear, kit::Taps::Catch));
    view.GetGameObject().AddComponent<engine::RectMask>();
    auto& content = kit::HorizontalContent(view, theme::Gap);
    const int margin = static_cast<int>(theme::Margin);
    // The margin is padding inside the content, not an inset of the view, so the first card rests
    // at the page's margin yet cards can slide right up to the view's edges.
    content.GetGameObject().GetComponent<engine::HorizontalLayoutGroup>()->SetPadding({margin, margin, 0, 0});
    // The content grows with its cards, which gives the scroll its range: three cards make 3 * 236
    // plus two Gaps and two Margins.
    content.GetGameObject().AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = view.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.SetVertical(false);
    scroll.SetContent(&content);
    // Inside this method the bare name means the method itself, so the component's class needs the
    // app:: prefix. No cards are made here; the component receives the template for them and the
    // content to go with it.
    view.GetGameObject().AddComponent<app::FeaturedAddonsStrip>(FeaturedCardTemplate(), &content);
    return view;
}

engine::Template<MainMenuPageElementsContainer> PageTemplates::MainMenuPage(const AnimationSettings& animations) {
    // Copied out because the builder may run after this call has ended, when the reference to
    // `animations` might no longer be valid.
    auto moves = animations.SimplePage;
    return engine::Template<MainMenuPageElementsContainer>([moves](
                                                               GameObject* parent) -> MainMenuPageElementsContainer& {
        // PageFrame sets this through its last argument, so it may be dereferenced only after that
        // call.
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
        // This 150 is the same one that MenuTop adds to the bar's height; change both together, or
        // the column will overlap the band or leave a gap under it.
        kit::TopBand(searchBand, 150, theme::TopBarHeight);
        auto& search = LocalizedButton(searchBand, "SearchButton", {"Search", "Placeholder"}, theme::Surface,
                                       theme::TextSecondary);
        kit::Stretch(RectOf(search), theme::Margin, 20, theme::Margin, 20);
        // LocalizedButton must have made a "Label" child with a Text. Its text is set left, not
        // bold and at body size, so that the button passes for an empty input field.
        auto& searchLabel = *search.GetGameObject().Find("Label")->GetComponent<engine::Text>();
        engine::TextSettings searchText = searchLabel.Settings();
        searchText.AlignH = TextAlignH::Left;
        searchText.Bold = false;
        searchText.FontSize = theme::BodySize;
        searchLabel.SetSettings(searchText);
        kit::Stretch(RectOf(searchLabel), theme::Gap, 0, theme::Gap, 0);
        search.GetGameObject().AddComponent<SearchButton>();

        // Between the search entry and the common pages' rows, the menu's own content, laid out for
        // the whole screen; when a banner takes the bottom strip the column scrolls instead of
        // running under the rows. Offsets below are from the column's top.
        auto& menuView = RectOf(kit::Panel(root, "MenuScrollRect", kit::Clear, kit::Taps::Catch));
        // Insets from the page's edges rather than a fixed height, so the view follows the page
        // when that gets shorter.
        kit::Stretch(menuView, 0, MenuTop, 0, MenuBottom);
        menuView.GetGameObject().AddComponent<engine::RectMask>();
        auto& menu = RectTransform::Create("Content", menuView);
        menu.SetAnchors({0, 1}, {1, 1});
        menu.SetPivot({0.5f, 1});
        // With the anchors spread across the parent, a width delta of 0 means the view's full
        // width. The height is fixed and not fitted to the children, so anything added to the
        // column has to fit within MenuContentHeight.
        menu.SetSizeDelta({0, MenuContentHeight});
        menu.SetAnchoredPosition({0, 0});
        auto& menuScroll = menuView.GetGameObject().AddComponent<engine::ScrollRect>();
        menuScroll.SetHorizontal(false);
        menuScroll.SetContent(&menu);

        auto& welcome = LocalizedLabel(menu, "Welcome", {"MainMenu", "Welcome"}, theme::HeadingSize, theme::TextPrimary,
                                       uikit::Weight::Bold);
        kit::TopBand(RectTransform::Of(welcome.GetGameObject()), 76, 12, theme::Margin);
        auto& hint = LocalizedLabel(menu, "Hint", {"MainMenu", "Hint"}, theme::BodySize, theme::TextSecondary);
        kit::TopBand(RectTransform::Of(hint.GetGameObject()), 120, 88, theme::Margin);
        // The band cannot grow, because the cards start right under it, so a long translation
        // shrinks instead, down to CaptionSize.
        kit::ShrinkToFit(hint, theme::CaptionSize);
        hint.GetGameObject().AddComponent<NewAddonsNotice>();

        auto& featured = FeaturedAddonsStrip(menu);
        // No side margin is passed, unlike for the bands around it: the row spans the whole width
        // and brings its margin as padding.
        kit::TopBand(featured, FeaturedCardHeight, FeaturedTop);

        // 212 + 226 + 14 = 452 from the column's top. With a ButtonHeight of 150 the next offsets
        // come to 616 for the row of three, 780 for the instructions and 940 for the language
        // title.
        constexpr float AddonsTop = FeaturedTop + FeaturedCardHeight + 14;
        auto& addons =
            MenuButton(menu, "AddonsListButton", {"MainMenu", "AddonsList"}, AddonsTop, parts::ButtonStyle::Primary);
        addons.GetGameObject().AddComponent<AddonsListButton>();
        WithIcon(addons, art::MenuIcon::AllAddons, theme::OnPrimary, IconSize, 4 * theme::Margin);
        constexpr float RowTop = AddonsTop + theme::ButtonHeight + 14;
        // Column 0 of 3, with RowTop measured down from the column's top because of RowEdge::Top;
        // the small buttons further down use RowEdge::Bottom and count up from the page's bottom.
        auto& favorites = RowButton(menu, "FavoriteAddonsListButton", {"MainMenu", "FavoriteAddonsList"}, 0, 3,
                                    parts::ButtonStyle::Secondary, theme::ButtonHeight, RowTop, parts::RowEdge::Top);
        favorites.GetGameObject().AddComponent<FavoriteAddonsListButton>();
        WithIconAbove(favorites, art::MenuIcon::Favourites, theme::Primary, SmallIconSize);
        auto& categories = RowButton(menu, "CategoriesListButton", {"CategoriesList", "Title"}, 1, 3,
                                     parts::ButtonStyle::Secondary, theme::ButtonHeight, RowTop, parts::RowEdge::Top);
        categories.GetGameObject().AddComponent<CategoriesListButton>();
        WithIconAbove(categories, art::MenuIcon::Categories, theme::Primary, SmallIconSize);
        auto& mine = RowButton(menu, "MyAddonsButton", {"MainMenu", "MyAddons"}, 2, 3, parts::ButtonStyle::Secondary,
                               theme::ButtonHeight, RowTop, parts::RowEdge::Top);
        mine.GetGameObject().AddComponent<MyAddonsButton>();
        WithIconAbove(mine, art::MenuIcon::MyAddons, theme::Primary, SmallIconSize);
        // Three to a row: a long word shrinks rather than breaking.
        for (engine::Button* cell : {&favorites, &categories, &mine})
            kit::ShrinkToFit(*cell->GetGameObject().Find("Label")->GetComponent<engine::Text>(),
                             theme::CaptionSize - 6);

        // The drop-down carries the button component that opens the picked instruction, and is
        // named after it.
        constexpr float InstructionsTop = RowTop + theme::ButtonHeight + 14;
        auto& instructions = SideMenuTemplates::InstructionsDropdown(menu, "ShortInstructionButton");
        kit::TopBand(instructions, theme::ButtonHeight, InstructionsTop, theme::Margin);
        {
            // Its icon like the buttons', the hint after it.
            auto& icon = kit::Panel(instructions, "InstructionsIcon", engine::Color::White());
            icon.SetSprite(
                art::MenuIconSprite(art::MenuIcon::Instructions, theme::Primary, static_cast<int>(IconSize)));
            icon.SetRaycastTarget(false);
            auto& iconRect = RectOf(icon);
            iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
            iconRect.SetPivot({0, 0.5f});
            iconRect.SetSizeDelta({IconSize, IconSize});
            iconRect.SetAnchoredPosition({theme::Margin, 0});
            // Only the hint is moved to clear the icon; no other text of the drop-down is touched
            // here. The 90 kept free at the right is the same as in the LanguageWidgets
            // drop-downs, where it leaves room for the arrow.
            if (GameObject* placeholder = instructions.GetGameObject().Find("Placeholder"))
                kit::Stretch(RectTransform::Of(*placeholder), theme::Margin + IconSize + theme::Gap, 0, 90, 0);
        }

        constexpr float LanguageTop = InstructionsTop + theme::ButtonHeight + 10;
        auto& language = LocalizedLabel(menu, "LanguageTitle", {"MainMenu", "Language"}, theme::BodySize,
                                        theme::TextSecondary, uikit::Weight::Bold);
        kit::TopBand(RectOf(language), 52, LanguageTop, theme::Margin);
        auto& strip = LanguageWidgets::BuildFlagStrip(menu);
        // BuildFlagStrip returns its card centred in the parent at its natural width, 3 * 236 + 2
        // * 30 + 2 * 108 = 984. TopBand replaces that placement; on a page 1080 wide with a Margin
        // of 48 the width stays 984, so the three cells keep their room between the arrows.
        kit::TopBand(strip, LanguageWidgets::FlagStripHeight, LanguageTop + 52, theme::Margin);
        // Stops the build if the chain of offsets outgrows the column. With a ButtonHeight of 150
        // the strip ends at 940 + 52 + 300 = 1292.
        static_assert(LanguageTop + 52 + LanguageWidgets::FlagStripHeight <= MenuContentHeight);

        // The common pages, two rows held to the page's bottom edge, so that they stay above a
        // banner when one takes the screen's bottom strip.
        const auto small = [&](const char* name, const char* caption, int column, int columns, float bottom,
                               art::MenuIcon kind) -> GameObject& {
            // The parent is the page's root and not the column, so these buttons stay put while
            // the menu scrolls.
            auto& button = RowButton(root, name, {"CommonButtons", caption}, column, columns,
                                     parts::ButtonStyle::Secondary, SmallButtonHeight, bottom, parts::RowEdge::Bottom);
            auto& label = *button.GetGameObject().Find("Label")->GetComponent<engine::Text>();
            label.SetFontSize(theme::CaptionSize);
            kit::ShrinkToFit(label, theme::CaptionSize - 10);
            WithIcon(button, kind, theme::Primary, SmallIconSize, theme::Gap);
            // Returns the object so that each call below can add its own component in the same
            // statement.
            return button.GetGameObject();
        };
        // The upper row, two columns wide, lifted over the lower row and its Gap; its top edge is
        // where the column's view ends.
        small("SettingsButton", "Settings", 0, 2, theme::Gap + SmallButtonHeight + theme::Gap, art::MenuIcon::Settings)
            .AddComponent<SettingsButton>();
        small("PrivacyPolicyButton", "PrivacyPolicy", 1, 2, theme::Gap + SmallButtonHeight + theme::Gap,
              art::MenuIcon::Privacy)
            .AddComponent<PrivacyPolicyButton>();
        // The lower row, three columns, one Gap above the page's bottom edge.
        small("ShareButton", "Share", 0, 3, theme::Gap, art::MenuIcon::Share).AddComponent<ShareButton>();
        small("RateUsButton", "RateUs", 1, 3, theme::Gap, art::MenuIcon::Rate).AddComponent<RateUsButton>();
        small("ContactUsButton", "ContactUs", 2, 3, theme::Gap, art::MenuIcon::Contact).AddComponent<ContactUsButton>();
        // The container is given no pointers to these widgets here; the buttons act through their
        // own components.
        return container;
    });
}

}  // namespace app

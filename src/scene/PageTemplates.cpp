/*
 * Builds the widget trees of the app's pages, boxes, list card and screenshot slot in code. A
 * PageTemplates function creates no objects itself: it returns a template holding a lambda, and
 * the tree is made when that lambda is called with a parent object. For a page or a box the lambda
 * makes the root, adds the animator and then the elements container, lays out the widgets, hands
 * their pointers to the container and returns it. The helpers in the unnamed namespace hold the
 * parts that several trees share. Positions are logical pixels on a layout 1080 wide, or fractions
 * of the parent's height counted from its bottom.
 */
#include "scene/PageTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "loaders/ImageLoader.h"
#include "localization/LanguageWidgetTemplates.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/ProceduralArt.h"
#include "scene/SideMenuTemplates.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/core/CanvasObject.h"
#include "ui/core/OverlayPageAlphaAnimator.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/AddonsListButton.h"
#include "ui/pages/AddonsListCardElementsContainer.h"
#include "ui/pages/AddonsListPage.h"
#include "ui/pages/AddonsListScrollRect.h"
#include "ui/pages/ContactUsButton.h"
#include "ui/pages/DialogueBox.h"
#include "ui/pages/FavoriteAddonsListButton.h"
#include "ui/pages/FavoriteAddonsListPage.h"
#include "ui/pages/ImagesScrollRect.h"
#include "ui/pages/MainMenuPage.h"
#include "ui/pages/MessageBox.h"
#include "ui/pages/OpenModPage.h"
#include "ui/pages/PrivacyPolicyButton.h"
#include "ui/pages/PrivacyPolicyPage.h"
#include "ui/pages/RateUsButton.h"
#include "ui/pages/RateAddonBox.h"
#include "ui/pages/ReportBox.h"
#include "ui/pages/SettingsButton.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/ShareButton.h"
#include "ui/pages/StartLoadingPage.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/NeedAddLastChecker.h"
#include "ui/scrolls/ScrollRectWithEvents.h"
#include "ui/widgets/ImageLoadingBar.h"
#include "ui/widgets/AudioToggleButton.h"
#include "ui/widgets/ImageSpriteController.h"
#include "ui/widgets/LinkInText.h"
#include "ui/widgets/LoadingPercentsText.h"
#include "ui/widgets/RateSlider.h"
#include "ui/widgets/StarsFiller.h"

namespace app {
namespace {

using engine::GameObject;
using engine::LocalizedString;
using engine::RectTransform;
using engine::TextAlignH;
namespace kit = uikit;
using kit::Clear;
using kit::LocalizedButton;
using kit::LocalizedLabel;
using kit::PageHeader;
using kit::PageRoot;
using kit::PictureDetail;
using kit::PictureSlot;
using kit::AddonsList;
using kit::RectOf;
using kit::VerticalScroll;

// The app's mark: a block with a grassy top on a rounded green tile.
void Emblem(RectTransform& parent, float heightFraction) {
    // White as the panel's colour leaves the sprite's own colours untinted.
    auto& tile = kit::Panel(parent, "Emblem", engine::Color::White());
    tile.SetSprite(art::BlockEmblem(300));
    // The same 300 goes to the art and to the rectangle, so the picture is not scaled; change the
    // two together.
    kit::CentreAt(RectOf(tile), heightFraction, 300, 300);
}

// Card and list geometry, logical pixels.
constexpr float CardHeight = 260;
constexpr float CardPadding = 24;
// The preview is a square that leaves the padding free above and below it: 260 - 2 * 24 = 212.
constexpr float PreviewSize = CardHeight - 2 * CardPadding;
constexpr float ScreenshotWidth = 1080 - 2 * theme::Margin;
// Screenshots are laid out at 16:9, the height following from the width: a width of 960 would give
// 540. The strip on the add-on page and the slots inside it both use this pair, so that one
// screenshot fills the strip.
constexpr float ScreenshotHeight = ScreenshotWidth * 9 / 16;
// The boxes shown over a page.
constexpr float BoxSideMargin = 72;
// Box heights are fixed, whatever the text. What a box has left for its text is this height less
// the bottom button row and the margins, so a taller button or a wider margin in the theme takes
// its room from the text.
constexpr float MessageBoxHeight = 780;
constexpr float DialogueBoxHeight = 620;
constexpr float RateBoxHeight = 640;
constexpr float ReportBoxHeight = 900;
// Five of these side by side make the rating strip, 750 wide. A box is 1080 - 2 * 72 = 936 wide,
// so the strip has 93 free on either side; a cell above 187 would no longer fit.
constexpr int StarCell = 150;  // one star's square, logical pixels


// The common part of the boxes over a page: the root (canvas group, fade, then the container
// of type Box, closed by the back key), the dimmed area outside the box that closes it when
// tapped, and the box itself, `height` tall in the middle of the screen.
template <typename Box>
Box& BoxFrame(const char* name, GameObject* parent, const OverlayAnimationParameters& fades, float height,
              engine::Button*& background, RectTransform*& box) {
    // `background` and `box` are results: callers pass null pointers and may use them once this
    // returns, since both are set on the one path through the function.
    auto& root = PageRoot(name, parent);
    root.GetGameObject().AddComponent<OverlayPageAlphaAnimator>(fades);
    auto& container = root.GetGameObject().AddComponent<Box>();
    container.SetIsHideByEscape(true);
    // The last argument makes the panel take presses, so that a tap outside the box ends here and
    // does not reach the page underneath.
    auto& scrim = kit::Panel(root, "BackgroundButton", theme::Scrim, true);
    kit::Stretch(RectOf(scrim));
    background = &scrim.GetGameObject().AddComponent<engine::Button>();
    // The scrim covers the whole screen, so the usual pressed tint would make the screen flash at
    // a tap. Giving the pressed state the normal colour keeps it still.
    engine::ColorBlock still;
    still.Pressed = still.Normal;
    background->SetColors(still);
    // The box takes presses too, and is the scrim's sibling rather than its child: a tap on an
    // empty part of the box stops at the box instead of falling through to the scrim's button and
    // closing it.
    box = &RectOf(kit::Panel(root, "Box", theme::Surface, true));
    kit::CentreAt(*box, 0.5f, 1080 - 2 * BoxSideMargin, height);
    return container;
}

// A progress bar, `barAt` of the parent's height up, and its percentage below it at `percentsAt`.
std::pair<ImageLoadingBar*, LoadingPercentsText*> Progress(RectTransform& parent, float barAt, float percentsAt) {
    // The bar is 26 tall and the percentage 60, so their centres must lie at least 43 apart to
    // stay clear of each other. Callers pass fractions 0.03 apart, which gives that from a parent
    // height of about 1434 upwards.
    auto& track = RectOf(kit::Panel(parent, "LoadingBar", theme::Track));
    kit::CentreAt(track, barAt, 780, 26);
    auto& fill = kit::Panel(track, "Fill", theme::Primary);
    // The fill covers the whole track and is cut down by its fill amount, so progress changes no
    // rectangle: an amount of 0.5 shows 390 of the 780 pixels. It starts at 0, matching the
    // label's first text.
    kit::Stretch(RectOf(fill));
    fill.SetType(engine::Image::ImageType::Filled);
    fill.SetFillAmount(0);
    auto& bar = track.GetGameObject().AddComponent<ImageLoadingBar>(&fill);
    auto& percentsLabel = kit::Label(parent, "PercentsText", "0 %", theme::CaptionSize, theme::TextSecondary);
    kit::CentreAt(RectOf(percentsLabel), percentsAt, 400, 60);
    // Both pointers belong to components on objects under `parent`, so they are valid only as long
    // as that tree lives; the caller passes them on to its container and frees nothing.
    return {&bar, &percentsLabel.GetGameObject().AddComponent<LoadingPercentsText>()};
}

// A button of a row that `columns` buttons share equally (kit::TopRowCell, kit::BottomRowCell);
// this one is the `column`th, `height` tall, `offset` from the parent's bottom edge (or, with
// `fromTop`, from its top edge).
engine::Button& RowButton(RectTransform& parent, std::string name, LocalizedString label, int column, int columns,
                          bool primary, float height, float offset, bool fromTop) {
    // Only the chosen branch is evaluated, so the name and the label are moved from once although
    // both branches name them. A button that is not primary gets the surface colour with the
    // primary colour for its caption.
    engine::Button& button = primary ? LocalizedButton(parent, std::move(name), std::move(label))
                                     : LocalizedButton(parent, std::move(name), std::move(label), theme::Surface, theme::Primary);
    // Columns count from 0, so a lone button that fills the row is column 0 of 1, and the second
    // of two is column 1 of 2.
    if (fromTop)
        kit::TopRowCell(RectOf(button), column, columns, height, offset);
    else
        kit::BottomRowCell(RectOf(button), column, columns, height, offset);
    return button;
}

// A button of a box's bottom row, `theme::Margin` above the box's bottom edge.
engine::Button& BoxButton(RectTransform& box, std::string name, LocalizedString label, int column, int columns,
                          bool primary) {
    // The row is measured from the bottom edge, so content above it has to keep 2 * Margin +
    // ButtonHeight free: the margin under the button, the button, and a margin over it. The boxes'
    // text areas use just that inset.
    engine::Button& button = RowButton(box, std::move(name), std::move(label), column, columns, primary,
                                       theme::ButtonHeight, theme::Margin, false);
    // Buttons that are not the answer sit on the box's white: they take the track's colour.
    if (!primary) button.GetGameObject().GetComponent<engine::Image>()->SetColor(theme::Track);
    return button;
}

// The box's text, bound to a localized string the box's caller sets.
engine::LocalizedTextBinding& BoxText(engine::Text& label) {
    // The settings are read, changed and written back whole, so the alignment and the size the
    // label was made with are kept. The binding returned has no string yet; the label stays as it
    // was made until one is set.
    engine::TextSettings settings = label.Settings();
    settings.LineSpacing = 1.2f;
    label.SetSettings(settings);
    return label.GetGameObject().AddComponent<engine::LocalizedTextBinding>();
}

// A full-width button of the main menu, `top` below the screen's top edge.
engine::Button& MenuButton(RectTransform& root, std::string name, LocalizedString label, float top, bool primary) {
    // The colours are chosen as in RowButton, but the place is a band over the full width less the
    // margins, measured from the top.
    auto& button = primary ? LocalizedButton(root, std::move(name), std::move(label))
                           : LocalizedButton(root, std::move(name), std::move(label), theme::Surface, theme::Primary);
    kit::TopBand(RectOf(button), theme::ButtonHeight, top, theme::Margin);
    return button;
}

}  // namespace

engine::Template<CanvasObject> PageTemplates::Canvas() {
    // There are no settings to carry, so this lambda captures nothing. The engine's canvas and the
    // app's CanvasObject share one object, and the reference returned leads to both.
    return engine::Template<CanvasObject>([](GameObject* parent) -> CanvasObject& {
        auto& root = RectTransform::Create("PageCanvas", parent);
        root.GetGameObject().AddComponent<engine::Canvas>();
        return root.GetGameObject().AddComponent<CanvasObject>();
    });
}

engine::Template<StartLoadingPageElementsContainer> PageTemplates::StartLoadingPage(const AnimationSettings& animations) {
    // Copied out of the settings and captured by value: the lambda may run long after this call,
    // when a captured reference to `animations` could be dangling. The other templates with an
    // animation do the same.
    auto fade = animations.StartPage;
    return engine::Template<StartLoadingPageElementsContainer>(
        [fade](GameObject* parent) -> StartLoadingPageElementsContainer& {
            auto& root = PageRoot("StartLoadingPageElementsContainer", parent);
            root.GetGameObject().AddComponent<SimplePageAlphaAnimator>(fade);
            auto& container = root.GetGameObject().AddComponent<StartLoadingPageElementsContainer>();

            kit::Stretch(RectTransform::Of(kit::Panel(root, "Background", theme::Background).GetGameObject()));
            Emblem(root, 0.68f);
            auto& title = kit::Label(root, "Title", "Add-on catalog", theme::TitleSize, theme::TextPrimary,
                                     TextAlignH::Center, true);
            kit::CentreAt(RectTransform::Of(title.GetGameObject()), 0.56f, 980, 110);
            auto& tagline = LocalizedLabel(root, "Tagline", {"StartLoading", "Tagline"}, theme::BodySize, theme::TextSecondary);
            kit::CentreAt(RectTransform::Of(tagline.GetGameObject()), 0.515f, 960, 80);

            // The empty reference is deliberate: the label is made for its localized binding,
            // which is fetched below and handed over together with the loading, loaded and failed
            // texts to show through it.
            auto& status = LocalizedLabel(root, "StatusText", {}, theme::BodySize, theme::TextPrimary);
            kit::CentreAt(RectTransform::Of(status.GetGameObject()), 0.38f, 960, 90);

            auto [bar, percents] = Progress(root, 0.34f, 0.31f);

            // This button and the restart button take the very same place, 22 % up, since they
            // answer opposite outcomes. They must not be shown together.
            auto& loaded = LocalizedButton(root, "LoadedButton", {"StartLoading", "LoadedButton"});
            kit::CentreAt(RectTransform::Of(loaded.GetGameObject()), 0.22f, 720, theme::ButtonHeight);
            auto& restart = LocalizedButton(root, "RestartButton", {"StartLoading", "RestartButton"});
            kit::CentreAt(RectTransform::Of(restart.GetGameObject()), 0.22f, 720, theme::ButtonHeight);

            StartLoadingPageElementsContainer::Widgets widgets;
            // LocalizedLabel puts the binding on the label's own object, which is why it can be
            // looked up here; a label made with kit::Label would need one added first.
            widgets.StatusText = status.GetGameObject().GetComponent<engine::LocalizedTextBinding>();
            widgets.LoadingText = {"StartLoading", "LoadingStatus"};
            widgets.LoadedText = {"StartLoading", "LoadedStatus"};
            widgets.FailedText = {"StartLoading", "FailedStatus"};
            widgets.RestartButton = &restart;
            widgets.PercentsText = percents;
            widgets.LoadingBar = bar;
            widgets.LoadedButton = &loaded;
            container.SetWidgets(widgets);
            // Both buttons start hidden, as no outcome is known yet. They are switched off through
            // their objects, so the pointers the container has just received remain good for
            // showing them later.
            loaded.GetGameObject().SetActive(false);
            restart.GetGameObject().SetActive(false);
            return container;
        });
}

engine::Template<MainMenuPageElementsContainer> PageTemplates::MainMenuPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<MainMenuPageElementsContainer>([moves](GameObject* parent) -> MainMenuPageElementsContainer& {
        auto& root = PageRoot("MainMenuPageElementsContainer", parent);
        root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
        auto& container = root.GetGameObject().AddComponent<MainMenuPageElementsContainer>();

        kit::Stretch(RectTransform::Of(kit::Panel(root, "Background", theme::Background).GetGameObject()));
        auto& bar = RectTransform::Of(kit::Panel(root, "TopBar", theme::Primary).GetGameObject());
        kit::TopBand(bar, theme::TopBarHeight);
        auto& title = kit::Label(bar, "Title", "Add-on catalog", theme::HeadingSize, theme::OnPrimary, TextAlignH::Left, true);
        // The left inset keeps the title clear of the side menu's button, which is added to the
        // same bar on the next line.
        kit::Stretch(RectTransform::Of(title.GetGameObject()), kit::BarTitleInset, 0, theme::Margin, 0);
        SideMenuTemplates::SideMenuButton(bar);

        auto& welcome = LocalizedLabel(root, "Welcome", {"MainMenu", "Welcome"}, theme::HeadingSize, theme::TextPrimary, true);
        kit::TopBand(RectTransform::Of(welcome.GetGameObject()), 120, theme::TopBarHeight + 60, theme::Margin);
        auto& hint = LocalizedLabel(root, "Hint", {"MainMenu", "Hint"}, theme::BodySize, theme::TextSecondary);
        // The welcome line ends 180 below the bar and the hint runs from 190 to 350 below it. The
        // buttons that follow use fixed distances from the screen's top, so the hint clears the
        // first one, at 600, while the bar is at most 250 tall.
        kit::TopBand(RectTransform::Of(hint.GetGameObject()), 160, theme::TopBarHeight + 190, theme::Margin);

        // The two buttons and the drop-down stand at 600, 780 and 960, a step of 180, so the
        // theme's button height has to stay under 180 or they would touch.
        auto& addons = MenuButton(root, "AddonsListButton", {"MainMenu", "AddonsList"}, 600, true);
        // The component that opens the page goes on the object that already carries the engine's
        // button, here and on the other buttons of this page.
        addons.GetGameObject().AddComponent<AddonsListButton>();
        auto& favorites = MenuButton(root, "FavoriteAddonsListButton", {"MainMenu", "FavoriteAddonsList"}, 780, false);
        favorites.GetGameObject().AddComponent<FavoriteAddonsListButton>();

        // The drop-down carries the button component that opens the picked instruction, and is
        // named after it.
        auto& instructions = SideMenuTemplates::InstructionsDropdown(root, "ShortInstructionButton");
        kit::TopBand(instructions, theme::ButtonHeight, 960, theme::Margin);

        auto& language = LocalizedLabel(root, "LanguageTitle", {"MainMenu", "Language"}, theme::BodySize,
                                        theme::TextSecondary, true);
        // From here down the bands are stacked by hand: the title ends at 1270, the flags run from
        // 1290 to 1590, and the small buttons begin at 1620. Making one taller means moving those
        // below it.
        kit::TopBand(RectOf(language), 70, 1200, theme::Margin);
        auto& strip = LanguageWidgets::BuildFlagStrip(root);
        // The side margin is worked out from the width wanted: (1080 - 760) / 2 = 160 on either
        // side leaves a strip 760 wide in the middle.
        kit::TopBand(strip, 300, 1290, (1080 - 760) / 2.0f);

        // The common pages, two rows at the bottom.
        constexpr float SmallButtonHeight = 120;
        // Returns the button's object rather than the button, so that the component for its page
        // can be added in the same statement. It captures `root` by reference, which holds because
        // it is used only while this lambda runs.
        const auto small = [&](const char* name, const char* caption, int column, int columns, float top) -> GameObject& {
            auto& button = RowButton(root, name, {"CommonButtons", caption}, column, columns, false, SmallButtonHeight,
                                     top, true);
            // The caption is found by its name, so the child made by LocalizedButton has to stay
            // called "Label". The smaller size is for captions that get a half or a third of the
            // row.
            button.GetGameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(theme::CaptionSize);
            return button.GetGameObject();
        };
        small("SettingsButton", "Settings", 0, 2, 1620).AddComponent<SettingsButton>();
        small("PrivacyPolicyButton", "PrivacyPolicy", 1, 2, 1620).AddComponent<PrivacyPolicyButton>();
        // The second row starts at 1620 + 120 + Gap, one gap under the first. It holds three
        // buttons where the first holds two, so the column count differs as well as the top.
        small("ShareButton", "Share", 0, 3, 1620 + SmallButtonHeight + theme::Gap).AddComponent<ShareButton>();
        small("RateUsButton", "RateUs", 1, 3, 1620 + SmallButtonHeight + theme::Gap).AddComponent<RateUsButton>();
        small("ContactUsButton", "ContactUs", 2, 3, 1620 + SmallButtonHeight + theme::Gap).AddComponent<ContactUsButton>();
        return container;
    });
}

engine::Template<AddonsListPageElementsContainer> PageTemplates::AddonsListPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<AddonsListPageElementsContainer>([moves](GameObject* parent) -> AddonsListPageElementsContainer& {
        auto& root = PageRoot("AddonsListPageElementsContainer", parent);
        root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
        auto& container = root.GetGameObject().AddComponent<AddonsListPageElementsContainer>();
        container.SetIsHideByEscape(true);
        // This is the one page here that sets this flag; the favourites page, otherwise built much
        // alike, leaves it at its default.
        container.SetIsShowInterAdAfterHide(true);

        kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
        // The list is made before the header, so that the bar is the later sibling and lies over
        // the list wherever the two overlap.
        AddonsListScrollRect& list = AddonsList(root);
        engine::Text* title = nullptr;
        // PageHeader sets `title` through its reference parameter. The pointer is null until then,
        // so the binding can be added only after this call.
        engine::Button& back = PageHeader(root, title);
        title->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference({"AddonsList", "Title"});
        // The widgets are matched to the container's fields by position, so the order here has to
        // follow the order of that struct. The same holds for the other braced lists passed to
        // SetWidgets.
        container.SetWidgets({&back, &list});
        return container;
    });
}

engine::Template<FavoriteAddonsListPageElementsContainer> PageTemplates::FavoriteAddonsListPage(
    const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<FavoriteAddonsListPageElementsContainer>(
        [moves](GameObject* parent) -> FavoriteAddonsListPageElementsContainer& {
            auto& root = PageRoot("FavoriteAddonsListPageElementsContainer", parent);
            root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
            auto& container = root.GetGameObject().AddComponent<FavoriteAddonsListPageElementsContainer>();
            container.SetIsHideByEscape(true);

            kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
            // Background, list, header and then the message: the message is made last, so that it
            // is not covered by the list whose place it takes.
            AddonsListScrollRect& list = AddonsList(root);
            engine::Text* title = nullptr;
            engine::Button& back = PageHeader(root, title);
            title->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(
                {"FavoriteAddonsList", "Title"});

            // The message for an empty list, in the middle of the page, with a large heart above it
            // (a child, so that it shows and hides with the text).
            auto& message = LocalizedLabel(root, "HasNoFavoritesText", {"FavoriteAddonsList", "HasNoFavorites"},
                                           theme::BodySize, theme::TextSecondary);
            // Two margins are left free on each side, one more than the cards have, so that the
            // lines of the message wrap earlier.
            kit::CentreAt(RectOf(message), 0.5f, 1080 - 4 * theme::Margin, 260);
            auto& mark = kit::Label(RectOf(message), "Mark", "\u2661", 150, theme::Accent);
            // A negative top puts the band above its parent: it starts 190 over the message's
            // upper edge and is 180 tall, so the heart ends 10 above the text's rectangle.
            kit::TopBand(RectOf(mark), 180, -190);
            container.SetWidgets({&back, &message, &list});
            return container;
        });
}

engine::Template<AddonPageElementsContainer> PageTemplates::AddonPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<AddonPageElementsContainer>([moves](GameObject* parent) -> AddonPageElementsContainer& {
        auto& root = PageRoot("AddonPageElementsContainer", parent);
        root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
        auto& container = root.GetGameObject().AddComponent<AddonPageElementsContainer>();
        container.SetIsHideByEscape(true);

        kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
        engine::Text* title = nullptr;
        engine::Button& back = PageHeader(root, title);
        // The title is the add-on's own text, so it gets a LocalizedFromDBText without any key
        // here, where the other pages bind a fixed string. The container receives the component
        // and supplies what to show.
        auto& header = title->GetGameObject().AddComponent<LocalizedFromDBText>();
        title->GetGameObject().SetName("HeaderText");

        // The favourite toggle at the bar's right end: an outlined heart, filled while on.
        auto& bar = *RectOf(back).Parent();
        auto& favorite = RectOf(kit::Panel(bar, "FavoriteButton", Clear, true));
        // Anchor and pivot both sit at the middle of the right edge, so the position is simply the
        // distance from the bar's right end to the heart's right side, and it holds for any width
        // of the bar.
        favorite.SetAnchors({1, 0.5f}, {1, 0.5f});
        favorite.SetPivot({1, 0.5f});
        favorite.SetSizeDelta({132, 132});
        favorite.SetAnchoredPosition({-theme::Gap, 0});
        kit::Stretch(kit::Label(favorite, "Outline", "\u2661", 96, theme::OnPrimary).GetRectTransform());
        // The filled heart has the same size and rectangle as the outline, so it covers it
        // exactly. Only this one is given to the toggle as its check mark; the outline stays in
        // place beneath it.
        auto& filled = kit::Label(favorite, "Checkmark", "\u2665", 96, theme::Accent);
        kit::Stretch(filled.GetRectTransform());
        auto& toggle = favorite.GetGameObject().AddComponent<engine::Toggle>();
        toggle.SetCheckMark(&filled);
        // The page is built switched off without raising the change event, since setting it up is
        // not a choice made by the user.
        toggle.SetIsOnWithoutNotify(false);
        // Left of it, a star that opens the rate box.
        auto& rate = kit::FilledButton(bar, "RateButton", "\u2606", theme::Primary, theme::OnPrimary);
        auto& rateRect = RectOf(rate);
        rateRect.SetAnchors({1, 0.5f}, {1, 0.5f});
        rateRect.SetPivot({1, 0.5f});
        rateRect.SetSizeDelta({132, 132});
        // The offset skips the favourite toggle: its gap from the edge, its width of 132, and 8
        // between the two. A change to the toggle's size has to be repeated here and in the
        // title's insets below.
        rateRect.SetAnchoredPosition({-(theme::Gap + 132 + 8), 0});
        rate.GetGameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(84);
        // The right inset clears both buttons. The star's left side is Gap + 132 + 8 + 132 from
        // the bar's right end, that is Gap + 272, and the inset is 2 * Gap + 272, which leaves one
        // gap between the title and the star.
        kit::Stretch(RectOf(*title), theme::Gap + 132 + theme::Gap + 8, 0, 2 * (theme::Gap + 132) + 8, 0);

        // The screenshots: a strip that shows one at a time and snaps to it.
        auto& strip = RectOf(kit::Panel(root, "ImagesScrollRect", theme::Track, true));
        // The strip's pivot is its centre: the current screenshot rests there.
        kit::TopBand(strip, ScreenshotHeight, theme::TopBarHeight + theme::Margin + ScreenshotHeight / 2, theme::Margin);
        strip.SetPivot({0.5f, 0.5f});
        // Clips the neighbouring screenshots, which lie beside the current one in the content and
        // would otherwise show outside the strip.
        strip.GetGameObject().AddComponent<engine::RectMask>();
        auto& content = kit::HorizontalContent(strip, theme::Gap);
        auto& scroll = strip.GetGameObject().AddComponent<ScrollRectWithEvents>();
        scroll.SetVertical(false);
        scroll.SetContent(&content);
        strip.GetGameObject().AddComponent<FixedScrollRect>();
        // Receives the template rather than ready slots, as the number of screenshots depends on
        // the add-on. These slots have the strip's own size, which is what makes one of them fill
        // it.
        auto& images = strip.GetGameObject().AddComponent<ImagesScrollRect>(PageTemplates::Screenshot());

        auto& about = LocalizedLabel(root, "AboutTitle", {"AddonPage", "About"}, theme::HeadingSize, theme::TextPrimary,
                                     true);
        // LocalizedLabel is given no alignment, so it is changed afterwards on a copy of the
        // label's settings, which keeps its size and weight.
        about.SetSettings([&] {
            engine::TextSettings settings = about.Settings();
            settings.AlignH = TextAlignH::Left;
            return settings;
        }());
        // Counted from the strip's real upper edge, without the half height that its placement
        // needed: the bar, a margin, the screenshot and another margin.
        const float aboutTop = theme::TopBarHeight + theme::Margin + ScreenshotHeight + theme::Margin;
        kit::TopBand(RectOf(about), 80, aboutTop, theme::Margin);
        auto& description = kit::Label(root, "DescriptionText", "", theme::BodySize, theme::TextSecondary,
                                       TextAlignH::Left, false, engine::TextAlignV::Top);
        // The description takes what is left of the page: from a gap under the 80 tall heading
        // down to a margin above the bottom buttons. The bottom inset counts the buttons' own
        // margin and height, so it has to change with them.
        kit::Stretch(RectOf(description), theme::Margin, aboutTop + 80 + theme::Gap, theme::Margin,
                     2 * theme::Margin + theme::ButtonHeight);
        engine::TextSettings descriptionSettings = description.Settings();
        descriptionSettings.LineSpacing = 1.2f;
        description.SetSettings(descriptionSettings);
        auto& descriptionText = description.GetGameObject().AddComponent<LocalizedFromDBText>();

        // The download, and beside it the versions (shown only for add-ons that list some).
        auto& download = RowButton(root, "RewardButton", {"AddonPage", "Download"}, 0, 2, true, theme::ButtonHeight,
                                   theme::Margin, false);
        auto& versions = RowButton(root, "SupportedVersionsButton", {"AddonPage", "SupportedVersions"}, 1, 2, false,
                                   theme::ButtonHeight, theme::Margin, false);
        // The last two entries are not widgets but strings that the container shows itself when
        // they are needed. Versions, download and rate are all plain buttons, so the compiler
        // would not notice two of them being swapped.
        container.SetWidgets({&back, &header, &toggle, &versions, &download, &rate, &images, &descriptionText,
                              {"AddonPage", "SupportedVersionsText"}, {"AddonPage", "WatchRewardAd"}});
        return container;
    });
}

engine::Template<MessageBoxElementsContainer> PageTemplates::MessageBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<MessageBoxElementsContainer>([fades](GameObject* parent) -> MessageBoxElementsContainer& {
        // Null only until BoxFrame fills them in; the code after that call relies on both being
        // set.
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<MessageBoxElementsContainer>("MessageBoxElementsContainer", parent, fades,
                                                                 MessageBoxHeight, background, box);
        // A long text (a list of versions, say) scrolls inside the box above the button.
        auto& view = RectOf(kit::Panel(*box, "TextScrollRect", Clear, true));
        // The insets are left, top, right and bottom. The last one keeps the scrolling text off
        // the button row, with a margin between the two.
        kit::Stretch(view, theme::Margin, theme::Margin, theme::Margin, 2 * theme::Margin + theme::ButtonHeight);
        engine::ScrollRect& scroll = VerticalScroll(view);
        // The label goes into the scroll's content, not into the view, so that it moves with the
        // scrolling. It is aligned to the top so that a text taller than the view begins with its
        // first line.
        auto& label = kit::Label(*scroll.Content(), "Text", "", theme::BodySize, theme::TextPrimary, TextAlignH::Center, false,
                                 engine::TextAlignV::Top);
        auto& text = BoxText(label);
        auto& ok = BoxButton(*box, "OkButton", {"Common", "Ok"}, 0, 1, true);
        // The scroll goes to the container along with the text, as both have to be dealt with when
        // a box is used again for another message. `background` is already a pointer, so it takes
        // no address operator.
        container.SetWidgets({&text, &scroll, &ok, background});
        return container;
    });
}

engine::Template<DialogueBoxElementsContainer> PageTemplates::DialogueBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<DialogueBoxElementsContainer>([fades](GameObject* parent) -> DialogueBoxElementsContainer& {
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<DialogueBoxElementsContainer>("DialogueBoxElementsContainer", parent, fades,
                                                                  DialogueBoxHeight, background, box);
        auto& label = kit::Label(*box, "Text", "", theme::BodySize, theme::TextPrimary);
        // The same insets as in the message box, but the label sits directly in the box and does
        // not scroll, so this box suits short questions. Its text has 620 - 3 * Margin -
        // ButtonHeight to fit in.
        kit::Stretch(RectOf(label), theme::Margin, theme::Margin, theme::Margin, 2 * theme::Margin + theme::ButtonHeight);
        auto& text = BoxText(label);
        auto& no = BoxButton(*box, "NoButton", {"Common", "No"}, 0, 2, false);
        auto& yes = BoxButton(*box, "YesButton", {"Common", "Yes"}, 1, 2, true);
        // Yes comes before No here, though No is the first in the row. Both are of the same type,
        // so a swap would compile and exchange the answers.
        container.SetWidgets({&text, &yes, &no, background});
        return container;
    });
}

engine::Template<RateAddonBoxElementsContainer> PageTemplates::RateAddonBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<RateAddonBoxElementsContainer>(
        [fades](GameObject* parent) -> RateAddonBoxElementsContainer& {
            // Painted by the first box and shared by all.
            engine::SpritePtr empty = art::FiveStars(theme::Track, StarCell);
            engine::SpritePtr full = art::FiveStars(theme::Accent, StarCell);
            engine::Button* background = nullptr;
            RectTransform* box = nullptr;
            auto& container = BoxFrame<RateAddonBoxElementsContainer>("RateAddonBoxElementsContainer", parent, fades,
                                                                       RateBoxHeight, background, box);
            auto& title = LocalizedLabel(*box, "Title", {"RateAddonBox", "Title"}, theme::HeadingSize,
                                         theme::TextPrimary, true);
            // The side insets make room for the 120 wide cross in the corner. They are equal on
            // both sides, although the cross is only on the right, so that the title stays centred
            // in the box.
            kit::TopBand(RectOf(title), 110, theme::Margin + 20, theme::Margin + 120);

            auto& cross = kit::FilledButton(*box, "CrossButton", "\u2715", theme::Surface, theme::TextSecondary);
            auto& crossRect = RectOf(cross);
            // Anchor and pivot are both the upper right corner, so the negative offsets are the
            // gaps to the right and to the top of the box.
            crossRect.SetAnchors({1, 1}, {1, 1});
            crossRect.SetPivot({1, 1});
            crossRect.SetSizeDelta({120, 120});
            crossRect.SetAnchoredPosition({-theme::Gap, -theme::Gap});

            // The stars take the presses: a slider across them whose rating fills the bright
            // stars over the pale ones.
            auto& track = RectOf(kit::Panel(*box, "RateScroll", Clear, true));
            // Exactly five cells wide, so that equal fifths of the slider line up with the stars.
            // The centre is 46 % of 640 up, about 294, so the stars reach from about 219 to 369
            // above the box's bottom.
            kit::CentreAt(track, 0.46f, 5 * StarCell, StarCell);
            auto& slider = track.GetGameObject().AddComponent<engine::Slider>();
            auto& rate = track.GetGameObject().AddComponent<RateSlider>();
            // Neither star picture is made to take presses, unlike the clear panel they lie in, so
            // a press on a star goes to the slider.
            auto& pale = kit::Panel(track, "EmptyStars", engine::Color::White());
            pale.SetSprite(empty);
            kit::Stretch(RectOf(pale));
            auto& bright = kit::Panel(track, "Stars", engine::Color::White());
            bright.SetSprite(full);
            // As a filled image the bright row is cut rather than squeezed: a fill amount of 0.6
            // shows 450 of the 750 pixels, which is three whole stars. The pale row beneath shows
            // through for the rest.
            bright.SetType(engine::Image::ImageType::Filled);
            kit::Stretch(RectOf(bright));
            bright.GetGameObject().AddComponent<StarsFiller>(&slider);

            auto& hint = LocalizedLabel(*box, "Hint", {"RateAddonBox", "Hint"}, theme::CaptionSize,
                                        theme::TextSecondary);
            // The hint's upper edge is Margin + 100 above the box's bottom, and the stars begin at
            // about 219, so the two stay apart while the margin is under about 119.
            kit::BottomBand(RectOf(hint), 90, theme::Margin + 10, theme::Margin);
            // There is no button to confirm with: the container gets the rating itself, besides
            // the two ways of closing the box.
            container.SetWidgets({&cross, &rate, background});
            return container;
        });
}

engine::Template<ReportBoxElementsContainer> PageTemplates::ReportBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<ReportBoxElementsContainer>([fades](GameObject* parent) -> ReportBoxElementsContainer& {
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<ReportBoxElementsContainer>("ReportBoxElementsContainer", parent, fades,
                                                                ReportBoxHeight, background, box);
        auto& title = LocalizedLabel(*box, "Title", {"ReportBox", "Title"}, theme::HeadingSize, theme::TextPrimary, true);
        kit::TopBand(RectOf(title), 110, theme::Margin, theme::Margin);

        // The message: a framed field of several lines under the title, its hint until typed in.
        auto& frame = RectOf(kit::Panel(*box, "InputFieldFrame", theme::SurfaceBorder));
        // The top inset is where the title ends, Margin + 110, plus a gap. The 110 is the height
        // of the title's band above and has to follow it.
        kit::Stretch(frame, theme::Margin, theme::Margin + 110 + theme::Gap, theme::Margin,
                     2 * theme::Margin + theme::ButtonHeight);
        auto& area = kit::Panel(frame, "InputField", theme::Background, true);
        // An inset of 3 on each side leaves the frame's colour visible around the field, which is
        // how the border is drawn.
        kit::Stretch(RectOf(area), 3, 3, 3, 3);
        auto& field = area.GetGameObject().AddComponent<engine::InputField>();
        // Return starts a new line instead of ending the input, so the message is sent with the
        // button and not from the keyboard.
        field.SetLineType(engine::InputField::LineType::MultiLineNewline);
        field.SetCharacterLimit(1000);
        auto& typed = kit::Label(RectOf(area), "Text", "", theme::BodySize, theme::TextPrimary, TextAlignH::Left, false,
                                 engine::TextAlignV::Top);
        // The hint gets the same insets, size and alignment as the typed text, so that the first
        // letter typed appears where the hint began.
        kit::Stretch(RectOf(typed), theme::Gap, theme::Gap, theme::Gap, theme::Gap);
        auto& hint = kit::Label(RectOf(area), "Placeholder", "", theme::BodySize, theme::TextSecondary, TextAlignH::Left,
                                false, engine::TextAlignV::Top);
        kit::Stretch(RectOf(hint), theme::Gap, theme::Gap, theme::Gap, theme::Gap);
        hint.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference({"ReportBox", "Placeholder"});
        // The field needs to be told its two labels, as it does not own them by being their
        // parent: it writes the input into the first and shows the second while the input is
        // empty.
        field.SetTextComponent(&typed);
        field.SetPlaceholder(&hint);

        auto& send = BoxButton(*box, "SendButton", {"ReportBox", "Send"}, 0, 1, true);
        // The third entry is the text to show once the message has been sent, not a widget of this
        // box.
        container.SetWidgets({&field, &send, {"ReportBox", "MessageSent"}, background});
        return container;
    });
}

// A white card across the page, `height` tall, `top` below the page's top edge, with a heading.
RectTransform& SettingsCard(RectTransform& root, const char* name, LocalizedString heading, float top, float height) {
    // The card is only a surface with a heading; the caller adds its controls as children of the
    // rectangle returned. They have to start below the heading, which ends at Gap + 70 from the
    // card's top.
    auto& card = RectOf(kit::Panel(root, name, theme::Surface));
    kit::TopBand(card, height, top, theme::Margin);
    auto& title = LocalizedLabel(card, "Heading", std::move(heading), theme::CaptionSize, theme::TextSecondary, true);
    title.SetSettings([&] {
        engine::TextSettings settings = title.Settings();
        settings.AlignH = TextAlignH::Left;
        return settings;
    }());
    kit::TopBand(RectOf(title), 70, theme::Gap, theme::Margin);
    return card;
}

engine::Template<SettingsPageElementsContainer> PageTemplates::SettingsPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<SettingsPageElementsContainer>([moves](GameObject* parent) -> SettingsPageElementsContainer& {
        auto& root = PageRoot("SettingsPageElementsContainer", parent);
        root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
        auto& container = root.GetGameObject().AddComponent<SettingsPageElementsContainer>();
        container.SetIsHideByEscape(true);
        kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
        engine::Text* title = nullptr;
        engine::Button& back = PageHeader(root, title);
        title->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference({"SettingsPage", "Title"});

        // Sound: a switch that mutes the taps' sounds, in step with every other such switch.
        auto& sound = SettingsCard(root, "Sound", {"SettingsPage", "Sound"}, theme::TopBarHeight + theme::Margin, 250);
        // The whole row is the toggle, not just the little box in it, so a tap on the caption
        // switches the sound as well.
        auto& row = RectOf(kit::Panel(sound, "AudioToggleButton", Clear, true));
        kit::BottomBand(row, 130, theme::Gap, theme::Gap);
        auto& caption = LocalizedLabel(row, "Label", {"SettingsPage", "Mute"}, theme::BodySize, theme::TextPrimary);
        caption.SetSettings([&] {
            engine::TextSettings settings = caption.Settings();
            settings.AlignH = TextAlignH::Left;
            return settings;
        }());
        // The 200 on the right keep the caption off the box, which is 96 wide and stands a gap
        // from the row's end.
        kit::Stretch(RectOf(caption), theme::Gap, 0, 200, 0);
        auto& box = RectOf(kit::Panel(row, "Box", theme::Track));
        box.SetAnchors({1, 0.5f}, {1, 0.5f});
        box.SetPivot({1, 0.5f});
        box.SetSizeDelta({96, 96});
        box.SetAnchoredPosition({-theme::Gap, 0});
        auto& mark = kit::Panel(box, "Checkmark", theme::Primary);
        // Inset by 14 on each side, the mark is a square of 96 - 28 = 68 with the box showing
        // around it as a frame.
        kit::Stretch(RectOf(mark), 14, 14, 14, 14);
        auto& toggle = row.GetGameObject().AddComponent<engine::Toggle>();
        toggle.SetCheckMark(&mark);
        // Added once the toggle and its check mark are in place. The toggle's first state is not
        // set here, in contrast to the favourite heart: it follows the sound setting.
        row.GetGameObject().AddComponent<AudioToggleButton>();

        // Language: the flag drop-down.
        auto& language = SettingsCard(root, "Language", {"SettingsPage", "Language"},
                                      theme::TopBarHeight + theme::Margin + 250 + theme::Gap, 290);
        auto& flags = LanguageWidgets::BuildFlagDropdown(language);
        // Anchored and pivoted at the card's lower left corner, the drop-down keeps the size it
        // was built with and is only moved in and up from that corner.
        flags.SetAnchors({0, 0}, {0, 0});
        flags.SetPivot({0, 0});
        flags.SetAnchoredPosition({theme::Margin, theme::Gap + 10});
        // The container needs just the back button; the sound switch and the flags work through
        // components of their own.
        container.SetBackButton(&back);
        return container;
    });
}

engine::Template<PrivacyPolicyPageElementsContainer> PageTemplates::PrivacyPolicyPage(const AnimationSettings& animations,
                                                                                      std::vector<std::string> policyLinks) {
    auto moves = animations.SimplePage;
    return engine::Template<PrivacyPolicyPageElementsContainer>(
        [moves, policyLinks](GameObject* parent) -> PrivacyPolicyPageElementsContainer& {
            auto& root = PageRoot("PrivacyPolicyPageElementsContainer", parent);
            root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
            auto& container = root.GetGameObject().AddComponent<PrivacyPolicyPageElementsContainer>();
            container.SetIsHideByEscape(true);
            kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
            engine::Text* title = nullptr;
            engine::Button& back = PageHeader(root, title);
            title->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(
                {"PrivacyPolicyPage", "Title"});

            // The policy scrolls between the bar and the Apply button; its links take taps.
            auto& view = RectOf(kit::Panel(root, "TextScrollRect", Clear, true));
            // The view reaches from edge to edge and leaves the side margins to the content's
            // padding, so that a drag begun in the margin scrolls too.
            kit::Stretch(view, 0, theme::TopBarHeight, 0, 2 * theme::Margin + theme::ButtonHeight);
            engine::ScrollRect& scroll = VerticalScroll(view);
            // The padding belongs to the content, so the space above and below the text scrolls
            // with it. This relies on VerticalScroll having put a vertical layout group on the
            // content. Padding is in whole pixels, and the casts drop any fraction of the margin.
            scroll.Content()->GetGameObject().GetComponent<engine::VerticalLayoutGroup>()->SetPadding(
                {static_cast<int>(theme::Margin), static_cast<int>(theme::Margin), static_cast<int>(theme::Margin),
                 static_cast<int>(theme::Margin)});
            auto& text = kit::Label(*scroll.Content(), "Text", "", theme::BodySize, theme::TextPrimary, TextAlignH::Left,
                                    false, engine::TextAlignV::Top);
            engine::TextSettings settings = text.Settings();
            settings.LineSpacing = 1.2f;
            // Rich text has to be on for markup in the policy to be interpreted rather than
            // printed as it stands.
            settings.RichText = true;
            text.SetSettings(settings);
            // The other labels here are not set to take presses; this one has to, or a tap on a
            // link would pass through it to the panel behind.
            text.SetRaycastTarget(true);
            engine::LocalizedString policy{"PrivacyPolicyPage", "Text"};
            // The links fill the arguments of the localized text. They are set before the string
            // is moved into the binding, since `policy` has nothing to offer afterwards.
            policy.SetArguments(policyLinks);
            text.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(policy));
            text.GetGameObject().AddComponent<LinkInText>();

            auto& apply = RowButton(root, "ApplyButton", {"PrivacyPolicyPage", "Apply"}, 0, 1, true, theme::ButtonHeight,
                                    theme::Margin, false);
            container.SetWidgets({&back, &apply, &scroll});
            return container;
        });
}

engine::Template<OpenModPageElementsContainer> PageTemplates::OpenModPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<OpenModPageElementsContainer>([moves](GameObject* parent) -> OpenModPageElementsContainer& {
        auto& root = PageRoot("OpenModPageElementsContainer", parent);
        root.GetGameObject().AddComponent<SimplePagePositionAnimator>(moves);
        auto& container = root.GetGameObject().AddComponent<OpenModPageElementsContainer>();
        container.SetIsHideByEscape(true);
        kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
        engine::Text* title = nullptr;
        engine::Button& back = PageHeader(root, title);
        title->GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference({"OpenModPage", "Title"});

        Emblem(root, 0.66f);
        // Made without a string, for the sake of its binding: the container receives that further
        // down with the wait, success and failure texts.
        auto& result = LocalizedLabel(root, "ResultText", {}, theme::BodySize, theme::TextPrimary);
        kit::CentreAt(RectOf(result), 0.52f, 960, 160);
        auto [bar, percents] = Progress(root, 0.45f, 0.42f);

        // Open, usable once the file is here: until then a veil over it takes its taps. Both
        // buttons stay above where system messages show.
        constexpr float ReloadBottom = 400;
        // The two buttons are stacked rather than sharing a place, so both can be shown at once:
        // reload starts 400 above the bottom, and open a button's height and a gap above that.
        auto& open = RowButton(root, "OpenAddonButton", {"OpenModPage", "Open"}, 0, 1, true, theme::ButtonHeight,
                               ReloadBottom + theme::ButtonHeight + theme::Gap, false);
        // The veil is a child of the button stretched over it, so it keeps covering the button if
        // that is moved or resized. It starts active, which means the page opens with Open
        // blocked.
        auto& veil = kit::Panel(RectOf(open), "OpenAddonButtonDisabler", engine::Color::FromHex(0xF3F5EFB0, true), true);
        kit::Stretch(RectOf(veil));
        auto& reload = RowButton(root, "ReloadButton", {"OpenModPage", "Reload"}, 0, 1, false, theme::ButtonHeight,
                                 ReloadBottom, false);
        // Hidden at first, as there is nothing to repeat until a download has failed. Its place
        // stays empty meanwhile, since open is positioned independently of it.
        reload.GetGameObject().SetActive(false);

        OpenModPageElementsContainer::Widgets widgets;
        widgets.BackButton = &back;
        widgets.LoadingBar = bar;
        widgets.PercentsText = percents;
        widgets.ReloadButton = &reload;
        widgets.OpenAddonButton = &open;
        // Handed over as an object rather than an image, so that the veil can be switched on and
        // off as a whole.
        widgets.OpenAddonButtonDisabler = &veil.GetGameObject();
        widgets.ResultText = result.GetGameObject().GetComponent<engine::LocalizedTextBinding>();
        widgets.WaitLocalizedText = {"OpenModPage", "Wait"};
        widgets.SuccessLoadingLocalizedText = {"OpenModPage", "Success"};
        widgets.UnsuccessLoadingLocalizedText = {"OpenModPage", "Failure"};
        widgets.AddonInstallationIncompleteText = {"OpenModPage", "LeaveWhileLoading"};
        const auto message = [](const char* key) { return LocalizedString("OpenModPage", key); };
        // Seven messages without any key beside them: position is all that tells them apart, so a
        // new one must not be put in between without adapting the code that picks from the list.
        widgets.MessageBoxLocalizedMessages = {message("GameNotInstalled"), message("NoAccess"), message("DiskIsFull"),
                                               message("ConnectionError"),  message("FileMissing"), message("InternalError"),
                                               message("UnknownError")};
        container.SetWidgets(std::move(widgets));
        return container;
    });
}

// A list keeps every card it made, so a card is as few objects as its widgets need: the card
// (its surface and its button), the preview with its placeholder, and the name.
engine::Template<AddonsListCardElementsContainer> PageTemplates::AddonsListCard() {
    return engine::Template<AddonsListCardElementsContainer>([](GameObject* parent) -> AddonsListCardElementsContainer& {
        auto& root = RectTransform::Create("AddonsListCardElementsContainer", parent);
        // The card has a fixed size of its own, as wide as the page less its margins, so a list
        // can place it without measuring its content.
        root.SetSizeDelta({1080 - 2 * theme::Margin, CardHeight});
        auto& surface = root.GetGameObject().AddComponent<engine::Image>();
        surface.SetColor(theme::Surface);
        auto& button = root.GetGameObject().AddComponent<engine::Button>();
        engine::ColorBlock colors;
        // A pale green in place of the default pressed colour, for the card's surface; the other
        // states keep the defaults.
        colors.Pressed = engine::Color::FromRgba8(228, 236, 222);
        button.SetColors(colors);

        auto& slot = RectTransform::Create("PreviewImage", root);
        // Held at the middle of the left edge, 24 in. With 212 of the card's 260 in height it has
        // the same 24 above and below, so the preview sits evenly in its corner.
        slot.SetAnchors({0, 0.5f}, {0, 0.5f});
        slot.SetPivot({0, 0.5f});
        slot.SetSizeDelta({PreviewSize, PreviewSize});
        slot.SetAnchoredPosition({CardPadding, 0});
        // PictureSlot fills the rectangle made here and returns the loader, which is what the
        // container keeps for setting the preview.
        ImageLoader& preview = PictureSlot(slot, PictureDetail::Plain);

        auto& name = kit::Label(root, "AddonNameText", "", theme::BodySize + 4, theme::TextPrimary, TextAlignH::Left, true);
        // The name begins 36 to the right of the preview: 24 + 212 + 36 = 272 from the card's left
        // edge.
        kit::Stretch(RectOf(name), CardPadding + PreviewSize + 36, CardPadding, theme::Margin, CardPadding);
        engine::TextSettings settings = name.Settings();
        // The card does not grow with its name, so a long one is cut at the rectangle, which is
        // 212 tall, instead of running over the neighbouring card.
        settings.Overflow = engine::TextOverflow::Truncate;
        name.SetSettings(settings);
        auto& nameText = name.GetGameObject().AddComponent<LocalizedFromDBText>();

        // The container is added last and takes its widgets in the constructor, where the pages
        // add theirs early and call SetWidgets later; so they have to exist by this point.
        return root.GetGameObject().AddComponent<AddonsListCardElementsContainer>(
            AddonsListCardElementsContainer::Widgets{&nameText, &preview, &button});
    });
}

engine::Template<ImageLoader> PageTemplates::Screenshot() {
    return engine::Template<ImageLoader>([](GameObject* parent) -> ImageLoader& {
        auto& slot = RectTransform::Create("Screenshot", parent);
        // The size is the strip's own on the add-on page, given outright because the slot is one
        // of several laid out side by side and cannot simply stretch to its parent.
        slot.SetSizeDelta({ScreenshotWidth, ScreenshotHeight});
        return PictureSlot(slot, PictureDetail::Framed);
    });
}

}  // namespace app

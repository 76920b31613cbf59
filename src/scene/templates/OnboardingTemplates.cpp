#include "scene/templates/OnboardingTemplates.h"
#include "scene/templates/TemplateParts.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/OnboardingArt.h"
#include "scene/Theme.h"
#include "scene/UiKit.h"
#include "ui/core/OverlayPageAlphaAnimator.h"
#include "ui/pages/OnboardingPage.h"
#include "ui/widgets/OnboardingScreen.h"
#include "ui/widgets/OnboardingScreenAnimator.h"

namespace app {
namespace {

using engine::GameObject;
using engine::RectTransform;
namespace kit = uikit;
using kit::RectOf;
using onboardingart::Picture;

// The string table that the screens' texts and the buttons' captions are looked up in.
constexpr const char* Table = "Onboarding";

struct ScreenContent {
    Picture Art;
    const char* TitleKey;
    const char* TextKey;
};

// The order of the rows is the order of the screens. Pictures, screens and dots are made by loops
// over this table or its count, so a new row needs its two keys in the string table but no change
// to the loops.
constexpr ScreenContent Screens[] = {
    {Picture::Welcome, "WelcomeTitle", "WelcomeText"},
    {Picture::Browse, "BrowseTitle", "BrowseText"},
    {Picture::Download, "DownloadTitle", "DownloadText"},
    {Picture::Favourites, "FavouritesTitle", "FavouritesText"},
};
constexpr int ScreenCount = static_cast<int>(std::size(Screens));

// Geometry, logical pixels from the top of the screen unless said otherwise.
constexpr float PictureCentre = 720;
constexpr float TitleTop = 1050;
constexpr float TitleHeight = 140;
constexpr float TextTop = TitleTop + TitleHeight;
constexpr float TextHeight = 220;  // four lines
// The indicator keeps to the text above it, not to the buttons, so that a banner under the page
// (which lifts the buttons) never brings the two together.
constexpr float DotsTop = TextTop + theme::Gap + TextHeight + 20;
constexpr float DotSize = 22;
constexpr float ActiveDotWidth = 64;

// The sprites that the screens of one page share. Pictures must be filled in the order of Screens,
// since Screen reads both with the same index.
struct Art {
    std::vector<engine::SpritePtr> Pictures;
    engine::SpritePtr Dot;
    engine::SpritePtr ActiveDot;
};

// The sprite is coloured through the tint: white keeps a picture's own colours, while the dots
// take theirs from the theme.
engine::Image& Sprite(RectTransform& parent, std::string name, const engine::SpritePtr& sprite, engine::Color tint) {
    auto& image = kit::Panel(parent, std::move(name), tint);
    image.SetSprite(sprite);
    return image;
}

// The indicator under a screen's text: one dot per screen, the screen's own drawn wide.
void Dots(RectTransform& screen, int index, const Art& art) {
    auto& row = kit::Node(screen, "PageIndicator");
    row.SetAnchors({0.5f, 1}, {0.5f, 1});
    row.SetPivot({0.5f, 1});
    const float width = ActiveDotWidth + (ScreenCount - 1) * DotSize + (ScreenCount - 1) * theme::Gap;
    row.SetSizeDelta({width, DotSize});
    row.SetAnchoredPosition({0, -DotsTop});
    float x = 0;
    for (int i = 0; i < ScreenCount; ++i) {
        const bool own = i == index;
        const float w = own ? ActiveDotWidth : DotSize;
        auto& dot = RectOf(
            Sprite(row, own ? "ActiveDot" : "Dot", own ? art.ActiveDot : art.Dot, own ? theme::Primary : theme::Track));
        dot.SetAnchors({0, 0.5f}, {0, 0.5f});
        dot.SetPivot({0, 0.5f});
        dot.SetSizeDelta({w, DotSize});
        dot.SetAnchoredPosition({x, 0});
        x += w + theme::Gap;
    }
}

// A centred, wrapped paragraph bound to an entry of the table.
engine::Text& Paragraph(RectTransform& screen, std::string name, const char* key, float size, engine::Color color,
                        kit::Weight weight, float top, float height) {
    auto& label = kit::LocalizedLabel(screen, std::move(name), {Table, key}, size, color, weight);
    kit::TopBand(RectOf(label), height, top, 2 * theme::Margin);
    engine::TextSettings settings = label.Settings();
    settings.AlignV = weight == kit::Weight::Bold ? engine::TextAlignV::Bottom : engine::TextAlignV::Top;
    settings.LineSpacing = 1.25f;
    settings.Balance = true;
    label.SetSettings(settings);
    kit::ShrinkToFit(label, theme::CaptionSize);
    return label;
}

// Makes one screen over the whole root and returns its component. The index must lie within
// Screens, and art.Pictures must already be filled, as neither is checked.
OnboardingScreen& Screen(RectTransform& root, int index, const Art& art,
                         const OnboaringScreenAnimationParameters& slide) {
    auto& screen = kit::Node(root, "OnboardingScreen");
    kit::Stretch(screen);
    screen.GetGameObject().AddComponent<OnboardingScreenAnimator>(slide);
    auto& component = screen.GetGameObject().AddComponent<OnboardingScreen>();

    auto& picture = RectOf(Sprite(screen, "Picture", art.Pictures[index], engine::Color::White()));
    kit::CentreBelowTop(picture, PictureCentre, onboardingart::PictureWidth, onboardingart::PictureHeight);
    const ScreenContent& content = Screens[index];
    // A title's last line stands in one place on every screen (a long one balances over two
    // lines, upwards), the text's first line in another.
    Paragraph(screen, "Title", content.TitleKey, theme::TitleSize - 8, theme::TextPrimary, kit::Weight::Bold, TitleTop,
              TitleHeight);
    Paragraph(screen, "Text", content.TextKey, theme::BodySize, theme::TextSecondary, kit::Weight::Regular,
              TextTop + theme::Gap, TextHeight);
    Dots(screen, index, art);
    return component;
}

// One of the two buttons at the bottom: Previous on the left, Next on the right.
engine::Button& FooterButton(RectTransform& root, std::string name, const char* key, int column,
                             parts::ButtonStyle style) {
    // Any style other than Primary gets the Track and Primary colours of the second branch.
    engine::Button& button =
        style == parts::ButtonStyle::Primary
            ? kit::LocalizedButton(root, std::move(name), {Table, key})
            : kit::LocalizedButton(root, std::move(name), {Table, key}, theme::Track, theme::Primary);
    kit::BottomRowCell(RectOf(button), column, 2, theme::ButtonHeight, 2 * theme::Margin);
    return button;
}

}  // namespace

engine::Template<OnboardingPageElementsContainer> OnboardingTemplates::OnboardingPage(
    const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    auto slide = animations.OnboardingScreen;
    // The pictures (8 MB of pixels) are painted for each onboarding made -- a run makes one --
    // so that their memory goes with the page instead of staying for the rest of the run.
    return engine::Template<OnboardingPageElementsContainer>(
        [fades, slide](GameObject* parent) -> OnboardingPageElementsContainer& {
            Art art;
            for (const ScreenContent& screen : Screens) art.Pictures.push_back(onboardingart::Paint(screen.Art));
            art.Dot = onboardingart::Pill(static_cast<int>(DotSize), static_cast<int>(DotSize));
            art.ActiveDot = onboardingart::Pill(static_cast<int>(ActiveDotWidth), static_cast<int>(DotSize));
            auto& root = kit::PageRoot("OnboardingPageElementsContainer", parent);
            root.GetGameObject().AddComponent<OverlayPageAlphaAnimator>(fades);
            auto& container = root.GetGameObject().AddComponent<OnboardingPageElementsContainer>();
            container.SetIsHideByEscape(true);
            // The page covers the menu under it and takes its taps.
            // A swipe across it steps between the screens.
            auto& background = kit::Panel(root, "Background", theme::Background, kit::Taps::Catch);
            kit::Stretch(RectOf(background));
            auto& swipe = background.GetGameObject().AddComponent<OnboardingSwipe>();
            auto& brand = kit::Label(root, "Brand", "Add-on catalog", theme::BodySize, theme::Primary,
                                     engine::TextAlignH::Center, kit::Weight::Bold);
            kit::TopBand(RectOf(brand), 80, 150, theme::Margin);
            // Skip, a quiet text button level with the brand at the right edge, for whoever knows
            // the way already.
            auto& skip = kit::LocalizedButton(root, "SkipButton", {Table, "Skip"}, kit::Clear, theme::TextSecondary);
            auto& skipRect = RectOf(skip);
            skipRect.SetAnchors({1, 1}, {1, 1});
            skipRect.SetPivot({1, 0.5f});
            skipRect.SetSizeDelta({330, 110});
            skipRect.SetAnchoredPosition({-theme::Gap / 2, -190});
            if (auto* label = skip.GetGameObject().GetComponentInChildren<engine::Text>())
                kit::FitOnOneLine(*label, theme::CaptionSize - 4);

            OnboardingPageElementsContainer::Widgets widgets;
            for (int i = 0; i < ScreenCount; ++i) widgets.OnboardingScreens.push_back(&Screen(root, i, art, slide));
            widgets.PreviousButton =
                &FooterButton(root, "PreviousButton", "Previous", 0, parts::ButtonStyle::Secondary);
            widgets.NextButton = &FooterButton(root, "NextButton", "Next", 1, parts::ButtonStyle::Primary);
            widgets.SkipButton = &skip;
            widgets.NextButtonText =
                widgets.NextButton->GetGameObject().Find("Label")->GetComponent<engine::LocalizedTextBinding>();
            widgets.NextText = {Table, "Next"};
            widgets.LastNextText = {Table, "Start"};
            widgets.Swipe = &swipe;
            widgets.PreviousButton->GetGameObject().AddComponent<engine::CanvasGroup>();
            container.SetWidgets(widgets);
            return container;
        });
}

}  // namespace app

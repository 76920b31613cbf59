#include "scene/templates/PageTemplates.h"

#include <vector>

#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "localization/LocalizedFromDBText.h"
#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/core/PageWidth.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/AddonFacts.h"
#include "ui/pages/AddonPage.h"
#include "ui/pages/ImagesScrollRect.h"
#include "ui/pages/PicturesBesideText.h"
#include "ui/pages/ScreenshotStripScrollRect.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"
#include "ui/widgets/PageDots.h"

namespace app {

namespace kit = uikit;
using namespace parts;

namespace {
constexpr float FactRowHeight = 56;      // logical pixels, one line of the facts
constexpr float FactCaptionWidth = 300;  // the facts' captions, before their values
constexpr float BarCaptionSize = 26;     // logical pixels, the captions under the bar's symbols
constexpr float BarCaptionLift = 16;     // how far the symbols move up for them
}  // namespace

engine::Template<AddonPageElementsContainer> PageTemplates::AddonPage(const AnimationSettings& animations) {
    auto moves = animations.SimplePage;
    return engine::Template<AddonPageElementsContainer>([moves](GameObject* parent) -> AddonPageElementsContainer& {
        RectTransform* page = nullptr;
        auto& container = PageFrame<AddonPageElementsContainer>("AddonPageElementsContainer", parent, moves,
                                                                BackKey::ClosesPage, page);
        auto& root = *page;
        engine::Text* title = nullptr;
        engine::Button& back = PageHeader(root, title);
        auto& header = title->GetGameObject().AddComponent<LocalizedFromDBText>();
        title->GetGameObject().SetName("HeaderText");

        // The favourite toggle at the bar's right end: an outlined heart, filled while on.
        auto& bar = *RectOf(back).Parent();
        auto& favorite = RectOf(kit::Panel(bar, "FavoriteButton", Clear, kit::Taps::Catch));
        AtBarEnd(favorite, BarIconSize, theme::Gap);
        kit::Stretch(kit::Label(favorite, "Outline", "\u2661", 96, theme::OnPrimary).GetRectTransform());
        auto& filled = kit::Label(favorite, "Checkmark", "\u2665", 96, theme::Accent);
        kit::Stretch(filled.GetRectTransform());
        auto& toggle = favorite.GetGameObject().AddComponent<engine::Toggle>();
        toggle.SetCheckMark(&filled);
        toggle.SetIsOnWithoutNotify(false);
        // Left of it, a star that opens the rate box.
        auto& rate = kit::FilledButton(bar, "RateButton", "\u2606", theme::Primary, theme::OnPrimary);
        constexpr float RateFromRight = theme::Gap + BarIconSize + 8;
        AtBarEnd(RectOf(rate), BarIconSize, RateFromRight);
        rate.GetGameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(84);
        kit::Stretch(RectOf(*title), kit::BarTitleInset, 0, RateFromRight + BarIconSize + theme::Gap, 0);
        // Each symbol says what it does in a small caption under it; the symbols move up to make room.
        const auto captionUnder = [&bar](RectTransform& symbol, const char* name, const char* key, float fromRight) {
            symbol.SetAnchoredPosition(symbol.AnchoredPosition() + engine::Vector2{0, BarCaptionLift});
            auto& label = LocalizedLabel(bar, name, {"AddonPage", key}, BarCaptionSize, theme::OnPrimary);
            auto& rect = RectOf(label);
            rect.SetAnchors({1, 0}, {1, 0});
            rect.SetPivot({0.5f, 0});
            rect.SetSizeDelta({BarIconSize + 8, BarCaptionSize + 10});
            rect.SetAnchoredPosition({-fromRight - BarIconSize / 2, 4});
            kit::ShrinkToFit(label, BarCaptionSize - 6);
        };
        captionUnder(favorite, "FavoriteCaption", "FavoriteLabel", theme::Gap);
        captionUnder(RectOf(rate), "RateCaption", "RateLabel", RateFromRight);
        kit::CapName(*title);

        // Everything between the bar and the buttons scrolls as one column: the screenshots, the
        // heading and the description, however long it is. The buttons stay where they are.
        auto& view = RectOf(kit::Panel(root, "PageScrollRect", Clear, kit::Taps::Catch));
        kit::Stretch(view, 0, theme::TopBarHeight, 0, 2 * theme::Margin + theme::ButtonHeight);
        engine::ScrollRect& pageScroll = VerticalScroll(view);
        auto& column = *pageScroll.Content()->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
        const int margin = static_cast<int>(theme::Margin);
        column.SetPadding({margin, margin, margin, margin});
        column.SetSpacing(theme::Gap);
        auto& pageColumn = *pageScroll.Content();

        // The screenshots: a strip that shows one at a time and snaps to it.
        auto& strip = RectOf(kit::Panel(pageColumn, "ImagesScrollRect", theme::Track, kit::Taps::Catch));
        // The strip's pivot is its centre: the current screenshot rests there.
        strip.SetPivot({0.5f, 0.5f});
        strip.SetSizeDelta({ScreenshotWidth, ScreenshotHeight});
        auto& stripSize = strip.GetGameObject().AddComponent<engine::LayoutElement>();
        stripSize.SetMinHeight(ScreenshotHeight);
        stripSize.SetPreferredHeight(ScreenshotHeight);
        strip.GetGameObject().AddComponent<engine::RectMask>();
        auto& content = kit::HorizontalContent(strip, theme::Gap);
        // A drag across the strip scrolls the page.
        auto& scroll = strip.GetGameObject().AddComponent<ScreenshotStripScrollRect>();
        scroll.SetVertical(false);
        scroll.SetContent(&content);
        auto& snapping = strip.GetGameObject().AddComponent<FixedScrollRect>();
        auto& images = strip.GetGameObject().AddComponent<ImagesScrollRect>(PageTemplates::Screenshot());
        // "Sent" over the screenshots' top corner, on an add-on sent before.
        auto& sent = RectOf(kit::Panel(strip, "SentMark", theme::Surface));
        sent.SetAnchors({1, 1}, {1, 1});
        sent.SetPivot({1, 1});
        sent.SetSizeDelta({340, 64});
        sent.SetAnchoredPosition({-theme::Gap, -theme::Gap});
        auto& sentText = LocalizedLabel(sent, "Label", {"AddonsList", "Sent"}, theme::CaptionSize, theme::Primary,
                                        uikit::Weight::Bold);
        kit::Stretch(RectOf(sentText), 8, 0, 8, 0);
        kit::ShrinkToFit(sentText, theme::CaptionSize - 10);

        // Page dots under the strip: how many screenshots, and which one shows.
        auto& dots = kit::Node(pageColumn, "ScreenshotDots");
        auto& dotsSize = dots.GetGameObject().AddComponent<engine::LayoutElement>();
        dotsSize.SetMinHeight(24);
        dotsSize.SetPreferredHeight(24);
        dots.GetGameObject().AddComponent<PageDots>(
            &snapping, PageDots::Look{DiscSprite(20), 20, 16, theme::Primary, theme::TextSecondary.WithAlpha(0.35f)});

        // On a screen wide enough for two phone columns the page takes both: the screenshots and
        // their dots at the left, the texts beside them.
        root.GetGameObject().GetComponent<PageWidth>()->SetColumnWidth(2 * PageWidth::ReadableWidth);
        pageColumn.GetGameObject().AddComponent<PicturesBesideText>(std::vector<RectTransform*>{&strip, &dots},
                                                                    ScreenshotWidth);

        auto& about = LocalizedLabel(pageColumn, "AboutTitle", {"AddonPage", "About"}, theme::HeadingSize,
                                     theme::TextPrimary, uikit::Weight::Bold);
        AlignText(about, TextAlignH::Left);
        kit::WrapInColumn(about);
        auto& description = kit::Label(pageColumn, "DescriptionText", "", theme::BodySize, theme::TextSecondary,
                                       TextAlignH::Left, kit::Weight::Regular, engine::TextAlignV::Top);
        engine::TextSettings descriptionSettings = description.Settings();
        descriptionSettings.LineSpacing = 1.2f;
        descriptionSettings.MaxCharacters = kit::DescriptionMaxCharacters;
        description.SetSettings(descriptionSettings);
        auto& descriptionText = description.GetGameObject().AddComponent<LocalizedFromDBText>();

        // The facts under the description: a caption at the left, the value beside it.
        auto& facts = kit::Node(pageColumn, "AddonFacts");
        auto& factsColumn = facts.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
        factsColumn.SetSpacing(6);
        factsColumn.SetChildForceExpandHeight(false);
        factsColumn.SetPadding({0, 0, static_cast<int>(theme::Gap), 0});
        const auto factRow = [&facts](const char* name, const char* key) -> engine::Text& {
            auto& row = kit::Node(facts, name);
            auto& rowSize = row.GetGameObject().AddComponent<engine::LayoutElement>();
            rowSize.SetMinHeight(FactRowHeight);
            rowSize.SetPreferredHeight(FactRowHeight);
            auto& caption = LocalizedLabel(row, "Caption", {"AddonPage", key}, theme::CaptionSize, theme::TextSecondary,
                                           uikit::Weight::Bold);
            AlignText(caption, TextAlignH::Left);
            auto& captionRect = RectOf(caption);
            captionRect.SetAnchors({0, 0}, {0, 1});
            captionRect.SetPivot({0, 0.5f});
            captionRect.SetSizeDelta({FactCaptionWidth, 0});
            captionRect.SetAnchoredPosition({0, 0});
            kit::ShrinkToFit(caption, theme::CaptionSize - 10);
            auto& value = kit::Label(row, "Value", "", theme::CaptionSize + 2, theme::TextPrimary, TextAlignH::Left);
            kit::Stretch(RectOf(value), FactCaptionWidth + theme::Gap, 0, 0, 0);
            engine::TextSettings valueSettings = value.Settings();
            valueSettings.Overflow = engine::TextOverflow::Ellipsis;
            value.SetSettings(valueSettings);
            return value;
        };
        const auto rowOf = [](engine::Text& value) { return &RectOf(value).Parent()->GetGameObject(); };
        engine::Text& categoryValue = factRow("CategoryFact", "Category");
        auto& categoryText = categoryValue.GetGameObject().AddComponent<LocalizedFromDBText>();
        engine::Text& sizeValue = factRow("SizeFact", "FileSize");
        auto& sizeText = sizeValue.GetGameObject().AddComponent<engine::LocalizedTextBinding>();
        engine::Text& versionsValue = factRow("VersionsFact", "SupportedVersions");
        facts.GetGameObject().AddComponent<AddonFacts>(AddonFacts::Widgets{
            rowOf(categoryValue), &categoryText, rowOf(sizeValue), &sizeText, rowOf(versionsValue), &versionsValue});
        for (engine::Text* value : {&categoryValue, &sizeValue, &versionsValue}) rowOf(*value)->SetActive(false);
        categoryText.SetLocalizationId(-1);
        facts.GetGameObject().SetActive(false);

        // The buttons sit on a bar of their own, a line above it, so that the room between a short
        // text and the buttons reads as the end of the text, not as a gap.
        auto& actions = RectOf(kit::Panel(root, "ActionBar", theme::Background));
        kit::BottomBand(actions, 2 * theme::Margin + theme::ButtonHeight);
        auto& rule = RectOf(kit::Panel(actions, "Rule", theme::SurfaceBorder));
        kit::TopBand(rule, 2);

        // The download, and beside it the versions (shown only for add-ons that list some).
        auto& download = RowButton(root, "RewardButton", {"AddonPage", "Download"}, 0, 2, parts::ButtonStyle::Primary,
                                   theme::ButtonHeight, theme::Margin, parts::RowEdge::Bottom);
        auto& versions =
            RowButton(root, "SupportedVersionsButton", {"AddonPage", "SupportedVersions"}, 1, 2,
                      parts::ButtonStyle::Secondary, theme::ButtonHeight, theme::Margin, parts::RowEdge::Bottom);
        container.SetWidgets({&back,
                              &header,
                              &toggle,
                              &versions,
                              &download,
                              &rate,
                              &images,
                              &descriptionText,
                              {"AddonPage", "SupportedVersionsText"},
                              {"AddonPage", "WatchRewardAd"},
                              &sent.GetGameObject()});
        return container;
    });
}

}  // namespace app

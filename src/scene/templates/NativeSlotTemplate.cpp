/*
 * Lays out native ad slots and the add-ons list that goes with them. Build does the shared work
 * for both slots: it fills a root of a given width with the ad's widgets, covers them with a
 * loading panel and passes the pointers to a NativeComponentsContainer on that root. The plain
 * slot is a template sized for a list, while the one with an image is created at once under the
 * caller's parent. Each caller sizes the root before Build, which places everything by fixed
 * offsets from the top left corner.
 */
#include "ads/NativeComponentsContainer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "scene/templates/AdTemplates.h"
#include "scene/templates/TemplateParts.h"
#include "sdk/ads/AdViews.h"
#include "ui/pages/AddonsListScrollRectWithNative.h"
#include "ui/scrolls/NeedAddLastChecker.h"

namespace app {

namespace kit = uikit;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignH;
using kit::RectOf;

namespace {

constexpr float SlotHeight = 300;
constexpr float ImageHeight = 200;
constexpr float Pad = 24;
constexpr float Icon = 150;
constexpr float CtaWidth = 330;
constexpr float CtaHeight = 120;  // the main menu's small buttons

// Places a rectangle by its top left corner, with top counted downwards and negated because y
// grows upwards. As both anchors coincide, the size delta is the real size, whatever the parent
// measures.
RectTransform& At(RectTransform& rect, float left, float top, float width, float height) {
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({left, -top});
    return rect;
}

// The slot's widgets in a `width` x `height` root; with `image`, the main image fills the
// lower part below the texts.
NativeComponentsContainer& Build(RectTransform& root, float width, bool image) {
    auto& surface = root.GetGameObject().AddComponent<engine::Image>();
    surface.SetColor(theme::Surface);
    // The background lets taps through, so only the widgets on top of it can take them.
    surface.SetRaycastTarget(false);

    NativeComponentsContainer::Widgets widgets;
    auto& icon = kit::Panel(root, "IconImage", theme::Track, kit::Taps::Catch);
    At(RectOf(icon), Pad, Pad, Icon, Icon);
    widgets.IconTexture = &icon;
    // Texts start at 24 + 150 + 24 = 198 and stop 24 short of the right edge, which makes
    // textWidth equal to width - 222.
    const float textLeft = Pad + Icon + Pad, textWidth = width - textLeft - Pad;
    auto& headline = kit::Label(root, "HeadlineText", "", theme::BodySize + 4, theme::TextPrimary, TextAlignH::Left,
                                kit::Weight::Bold);
    At(RectOf(headline), textLeft, Pad, textWidth - 90, 64);
    widgets.HeadlineText = &headline;
    auto& advertiser =
        kit::Label(root, "AdvertiserText", "", theme::BodySize - 8, theme::TextSecondary, TextAlignH::Left);
    // Starts at 90, just under the headline's end at 88 and below the badge's end at 74, so it can
    // use the full text width.
    At(RectOf(advertiser), textLeft, Pad + 66, textWidth, 44);
    widgets.AdvertiserText = &advertiser;
    auto& body = kit::Label(root, "BodyText", "", theme::BodySize - 6, theme::TextPrimary, TextAlignH::Left);
    // The body runs under the icon from 184 to 276, ending 24 above the slot's bottom. Its width
    // stops one Pad short of the button, so changing CtaWidth moves both.
    At(RectOf(body), Pad, Pad + Icon + 10, width - 2 * Pad - CtaWidth - Pad, SlotHeight - Icon - 2 * Pad - 10);
    widgets.BodyText = &body;
    auto& badge = kit::LocalizedLabel(root, "AdBadge", {"NativeAd", "Sponsored"}, theme::BodySize - 12, theme::Primary,
                                      kit::Weight::Bold);
    At(RectOf(badge), width - Pad - 150, Pad, 150, 50);
    kit::FitOnOneLine(badge, 20);

    // The call to action is one of the app's small buttons, its words always on one line.
    auto& button = kit::Panel(root, "CallToActionButton", theme::Primary);
    // Measured from SlotHeight and not from the root's height, so the button stays in the upper
    // part (156 to 276) when an image is added below.
    At(RectOf(button), width - Pad - CtaWidth, SlotHeight - Pad - CtaHeight, CtaWidth, CtaHeight);
    widgets.Button = &button.GetGameObject();
    auto& cta = kit::Label(RectOf(button), "CallToActionText", "", theme::BodySize, theme::OnPrimary,
                           TextAlignH::Center, kit::Weight::Bold);
    kit::Stretch(RectOf(cta), 16, 0, 16, 0);
    kit::FitOnOneLine(cta, theme::CaptionSize - 8);
    widgets.ButtonText = &cta;

    if (image) {
        auto& picture = kit::Panel(root, "MainImage", theme::Track, kit::Taps::Catch);
        // The picture takes 300 to 476 of a root 500 high, leaving the usual 24 at the bottom. Its
        // top is SlotHeight, so it starts below the texts and the button.
        At(RectOf(picture), Pad, SlotHeight, width - 2 * Pad, ImageHeight - Pad);
        // An ad picture of another shape keeps its proportions inside this box instead of being
        // stretched.
        picture.SetPreserveAspect(true);
        widgets.ImageTexture = &picture;
    }

    // Over everything while the slot waits for its ad.
    auto& loading = RectOf(kit::Panel(root, "LoadingState", theme::Surface));
    kit::Stretch(loading);
    auto& waiting =
        kit::LocalizedLabel(loading, "Label", {"NativeAd", "Loading"}, theme::BodySize, theme::TextSecondary);
    kit::Stretch(RectOf(waiting));
    widgets.LoadingState = &loading.GetGameObject();

    auto& container = root.GetGameObject().AddComponent<NativeComponentsContainer>();
    container.SetWidgets(widgets);
    return container;
}

}  // namespace

engine::Template<NativeComponentsContainer> AdTemplates::NativeSlot() {
    return engine::Template<NativeComponentsContainer>([](GameObject* parent) -> NativeComponentsContainer& {
        auto& root = RectTransform::Create("NativeAdView", parent);
        const float width = 1080 - 2 * theme::Margin;
        root.SetSizeDelta({width, SlotHeight});
        // A layout group that controls heights reads this preferred height; one that doesn't uses
        // the size set above. Both are 300 and should change together.
        root.GetGameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(SlotHeight);
        return Build(root, width, false);
    });
}

NativeComponentsContainer& AdTemplates::NativeSlotWithImage(RectTransform& parent, float width) {
    auto& root = RectTransform::Create("NativeAdView", parent);
    // There is no layout element here, so the height of 500 comes from the size alone, and
    // positioning the returned slot is left to the caller.
    root.SetSizeDelta({width, SlotHeight + ImageHeight});
    return Build(root, width, true);
}

}  // namespace app

namespace app {

AddonsListScrollRectWithNative& AdTemplates::AddonsListWithNative(RectTransform& root, float top, int k) {
    auto& view = RectOf(kit::Panel(root, "AddonsScrollRect", kit::Clear, kit::Taps::Catch));
    // The caller's top inset keeps the list clear of whatever stands above it; the other three
    // sides reach the root's edges.
    kit::Stretch(view, 0, top, 0, 0);
    engine::ScrollRect& scroll = kit::VerticalScroll(view);
    auto& column = *scroll.Content()->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({static_cast<int>(theme::Margin) - 16, static_cast<int>(theme::Margin) - 16,
                       static_cast<int>(theme::Gap) + 8, static_cast<int>(theme::Margin)});
    column.SetSpacing(theme::Gap);
    // Children keep their own heights, which lets cards and ad slots of different sizes share the
    // column.
    column.SetChildControlHeight(false);
    view.GetGameObject().AddComponent<NeedAddLastChecker>();
    kit::CardGrid(root, view);
    auto& list = view.GetGameObject().AddComponent<AddonsListScrollRectWithNative>();
    list.SetIndexMultipleToAdd(k);
    return list;
}

}  // namespace app

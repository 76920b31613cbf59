/*
 * Builds the privacy policy page: a header with a back button, a scrolling column for the policy
 * text and a row of two buttons along the bottom. The returned factory keeps its own copies of the
 * animation settings and the text's arguments, and makes a new object tree from them on each run.
 * The container gets the widgets it works with last, once they all exist.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/PrivacyPolicyPage.h"
#include "ui/widgets/LinkInText.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<PrivacyPolicyPageElementsContainer> PageTemplates::PrivacyPolicyPage(
    const AnimationSettings& animations, std::vector<std::string> policyLinks) {
    // Copied, because the factory can run after this function has returned, when a reference to
    // `animations` might be dangling.
    auto moves = animations.SimplePage;
    return engine::Template<PrivacyPolicyPageElementsContainer>(
        [moves, policyLinks = std::move(policyLinks)](GameObject* parent) -> PrivacyPolicyPageElementsContainer& {
            // Filled in by PageFrame and dereferenced right after it, without a check.
            RectTransform* page = nullptr;
            auto& container = PageFrame<PrivacyPolicyPageElementsContainer>("PrivacyPolicyPageElementsContainer",
                                                                            parent, moves, BackKey::ClosesPage, page);
            auto& root = *page;
            engine::Button& back = TitledHeader(root, {"PrivacyPolicyPage", "Title"});

            // The policy scrolls between the bar and the Apply button; its links take taps.
            auto& view = RectOf(kit::Panel(root, "TextScrollRect", Clear, kit::Taps::Catch));
            // The bottom inset is the button row's height plus a margin below and above it, which
            // keeps the text off the buttons.
            kit::Stretch(view, 0, theme::TopBarHeight, 0, 2 * theme::Margin + theme::ButtonHeight);
            engine::ScrollRect& scroll = VerticalScroll(view);
            // The policy thins out at the view's lower edge while it goes on below; the padding under
            // its end is as tall as the fade, so that its last lines come clear of it.
            constexpr float FadeHeight = 160;
            // Relies on VerticalScroll having put a vertical layout group on the content; without
            // one this dereferences null.
            auto& column = *scroll.Content()->GetGameObject().GetComponent<engine::VerticalLayoutGroup>();
            column.SetPadding({static_cast<int>(theme::Margin), static_cast<int>(theme::Margin),
                               static_cast<int>(theme::Margin), static_cast<int>(FadeHeight)});
            column.SetSpacing(theme::Gap);
            auto& changed =
                kit::LocalizedLabel(*scroll.Content(), "LastChangedText", {"PrivacyPolicyPage", "LastChanged"},
                                    theme::CaptionSize, theme::TextSecondary);
            AlignText(changed, TextAlignH::Left);
            auto& text = kit::Label(*scroll.Content(), "Text", "", theme::BodySize, theme::TextPrimary,
                                    TextAlignH::Left, kit::Weight::Regular, engine::TextAlignV::Top);
            engine::TextSettings settings = text.Settings();
            settings.LineSpacing = 1.2f;
            settings.RichText = true;
            text.SetSettings(settings);
            text.SetRaycastTarget(true);
            engine::LocalizedString policy{"PrivacyPolicyPage", "Text"};
            // The lambda is not mutable, so `policyLinks` is const here and stays intact for the
            // next page built; moving it out is not possible.
            policy.SetArguments(policyLinks);
            text.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(std::move(policy));
            text.GetGameObject().AddComponent<LinkInText>();
            // A child of the view, not of the scrolled content, so the fade stays at the lower
            // edge while the text moves beneath it.
            auto& fade = kit::Panel(view, "ScrollFade", engine::Color::White());
            fade.SetSprite(FadeToSprite(theme::Background));
            kit::BottomBand(RectOf(fade), FadeHeight);

            // The choice about ads is one tap away from the text that explains it.
            auto& choices =
                RowButton(root, "ConsentChoicesButton", {"PrivacyPolicyPage", "ConsentChoices"}, 0, 2,
                          parts::ButtonStyle::Secondary, theme::ButtonHeight, theme::Margin, parts::RowEdge::Bottom);
            auto& apply =
                RowButton(root, "ApplyButton", {"PrivacyPolicyPage", "Apply"}, 1, 2, parts::ButtonStyle::Primary,
                          theme::ButtonHeight, theme::Margin, parts::RowEdge::Bottom);
            // Two buttons share the row's width, so a long translated caption may need a smaller
            // size to stay on one line.
            for (engine::Button* button : {&choices, &apply})
                if (auto* label = button->GetGameObject().GetComponentInChildren<engine::Text>())
                    kit::FitOnOneLine(*label, theme::BodySize - 12);
            // The order matters: three of these are buttons, and swapping two of them would still
            // compile.
            container.SetWidgets({&back, &apply, &scroll, &choices});
            return container;
        });
}

}  // namespace app

/*
 * Builds the consent page and the row used for one ad network's switch. The page is a vertically
 * centred block with a fixed header and footer, and between them two scroll views, one for the
 * text and one for the rows, in the same rectangle. A height fitter works on the block and both
 * views, while the container receives the buttons, the views and the row template. The page itself
 * creates no rows: it passes on a template from which they can be made.
 */
#include "scene/templates/AdTemplates.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/Toggle.h"
#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/pages/ConsentPage.h"
#include "ui/widgets/ScrollHeightFitter.h"

namespace app {

namespace kit = uikit;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAlignH;
using kit::RectOf;
using namespace parts;

namespace {

// One network's row: its name, "Personalised ads" with the switch, and its privacy policy.
engine::Template<AdsToggle> ToggleRow() {
    return engine::Template<AdsToggle>([](GameObject* parent) -> AdsToggle& {
        auto& row = RectTransform::Create("AdsToggle", parent);
        row.SetSizeDelta({1080 - 2 * theme::Margin, 330});
        // The same height as the size above, told to the layout group that places the rows.
        row.GetGameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(330);
        // Inset by 10 above and below, so the cards of neighbouring rows do not touch.
        kit::Stretch(RectOf(kit::Panel(row, "Card", theme::Surface)), 0, 10, 0, 10);

        auto& name = kit::Label(row, "MediatorText", "", theme::TitleSize, theme::TextPrimary, TextAlignH::Left,
                                kit::Weight::Bold);
        kit::TopBand(RectOf(name), 90, 30, theme::Margin);

        // The toggle sits on this line and not on the box, so a tap on the caption switches it
        // too; the panel is clear but has to catch taps for that.
        auto& line = RectOf(kit::Panel(row, "PersonalisedAds", kit::Clear, kit::Taps::Catch));
        kit::TopBand(line, 110, 120, theme::Gap);
        auto& caption =
            kit::LocalizedLabel(line, "Label", {"ConsentPage", "PersonalisedAds"}, theme::BodySize, theme::TextPrimary);
        AlignText(caption, TextAlignH::Left);
        // The 200 on the right keeps the caption's text away from the box.
        kit::Stretch(RectOf(caption), theme::Gap, 0, 200, 0);
        // A check box that shows a tick when on: the ticked picture over the empty one.
        auto& box = RectOf(kit::Panel(line, "Box", engine::Color::White()));
        box.GetGameObject().GetComponent<engine::Image>()->SetSprite(CheckBoxSprite(96, false));
        box.SetAnchors({1, 0.5f}, {1, 0.5f});
        box.SetPivot({1, 0.5f});
        box.SetSizeDelta({96, 96});
        box.SetAnchoredPosition({-theme::Gap, 0});
        auto& mark = kit::Panel(box, "Checkmark", engine::Color::White());
        mark.SetSprite(CheckBoxSprite(96, true));
        kit::Stretch(RectOf(mark));
        auto& toggle = line.GetGameObject().AddComponent<engine::Toggle>();
        toggle.SetCheckMark(&mark);

        auto& policy = kit::LocalizedButton(row, "PrivacyPolicyButton", {"ConsentPage", "PrivacyPolicy"},
                                            theme::Surface, theme::Primary);
        kit::BottomBand(RectOf(policy), 80, 20, theme::Margin);

        auto& adsToggle = row.GetGameObject().AddComponent<AdsToggle>();
        adsToggle.SetWidgets({&toggle, &name, &policy});
        return adsToggle;
    });
}

}  // namespace

engine::Template<ConsentPageElementsContainer> AdTemplates::ConsentPage(const AnimationSettings& animations) {
    auto fade = animations.StartPage;
    return engine::Template<ConsentPageElementsContainer>([fade](GameObject* parent) -> ConsentPageElementsContainer& {
        auto& root = kit::PageRoot("ConsentPageElementsContainer", parent);
        root.GetGameObject().AddComponent<SimplePageAlphaAnimator>(fade);
        auto& container = root.GetGameObject().AddComponent<ConsentPageElementsContainer>();
        kit::Stretch(RectOf(kit::Panel(root, "Background", theme::Background)));
        // The emblem, the title, the text (or the toggles) and the buttons form one block in the
        // middle of the screen, as tall as the text needs up to what the screen holds: a short text
        // has its buttons right under it, a long one scrolls between the title and the buttons.
        // Refuse and Accept share the first row alike; Settings is under them.
        const float header = 300 + theme::Gap + 110 + theme::Gap;
        // Two button rows with a gap between them and a gap above: Settings from 0 to
        // ButtonHeight, then Refuse and Accept starting at ButtonHeight + Gap, which is firstRow
        // below.
        const float footer = theme::Gap + 2 * theme::ButtonHeight + theme::Gap;
        // What remains of the 1920 design height after the margins, header and footer, so the
        // block is at most 1920 - 2 * Margin tall.
        const float maxView = 1920 - 2 * theme::Margin - header - footer;
        auto& block = kit::Node(root, "ConsentBlock");
        block.SetAnchors({0, 0.5f}, {1, 0.5f});
        block.SetPivot({0.5f, 0.5f});
        // Zero width delta with anchors at 0 and 1 means the full page width; the height starts at
        // its largest.
        block.SetSizeDelta({0, header + maxView + footer});
        block.SetAnchoredPosition({0, 0});
        Emblem(block, 150);
        auto& title = kit::LocalizedLabel(block, "Title", {"ConsentPage", "Title"}, theme::TitleSize,
                                          theme::TextPrimary, kit::Weight::Bold);
        // The side margin is (1080 - 980) / 2 = 50, which leaves the title 980 wide.
        kit::TopBand(RectOf(title), 110, 300 + theme::Gap, (1080 - 980) / 2.0f);
        kit::FitOnOneLine(title, theme::HeadingSize - 10);

        auto& textView = RectOf(kit::Panel(block, "PreviewTextScrollRect", kit::Clear, kit::Taps::Catch));
        // Inset from the block's edges by the header and footer, so a change in the block's height
        // goes entirely to the view.
        kit::Stretch(textView, theme::Margin, header, theme::Margin, footer);
        auto& textScroll = kit::VerticalScroll(textView);
        auto& text = kit::LocalizedLabel(*textScroll.Content(), "Text", {"ConsentPage", "Text"}, theme::BodySize,
                                         theme::TextPrimary);
        engine::TextSettings settings = text.Settings();
        settings.LineSpacing = 1.2f;
        settings.AlignV = engine::TextAlignV::Top;
        text.SetSettings(settings);

        auto& togglesView = RectOf(kit::Panel(block, "TogglesScrollRect", kit::Clear, kit::Taps::Catch));
        // The same rectangle as the text view, so the two must not show together.
        kit::Stretch(togglesView, theme::Margin, header, theme::Margin, footer);
        auto& togglesScroll = kit::VerticalScroll(togglesView);

        const float firstRow = theme::ButtonHeight + theme::Gap;
        auto& refuse = RowButton(block, "RefuseButton", {"ConsentPage", "Refuse"}, 0, 2, ButtonStyle::Primary,
                                 theme::ButtonHeight, firstRow, RowEdge::Bottom);
        auto& accept = RowButton(block, "AcceptButton", {"ConsentPage", "Accept"}, 1, 2, ButtonStyle::Primary,
                                 theme::ButtonHeight, firstRow, RowEdge::Bottom);
        // Both labels get the same limit, so long translations stay on one line in the half-width
        // buttons.
        for (engine::Button* button : {&refuse, &accept})
            if (auto* label = button->GetGameObject().GetComponentInChildren<engine::Text>())
                kit::FitOnOneLine(*label, theme::BodySize - 12);
        auto& settingsButton = RowButton(block, "SettingsButton", {"ConsentPage", "Settings"}, 0, 1,
                                         ButtonStyle::Secondary, theme::ButtonHeight, 0, RowEdge::Bottom);
        // Takes both views because either can fill the middle; header + footer is the part of the
        // block that does not scroll.
        block.GetGameObject().AddComponent<ScrollHeightFitter>(
            std::vector<engine::ScrollRect*>{&textScroll, &togglesScroll}, maxView, header + footer);
        container.SetWidgets({&settingsButton, &accept, &refuse, &textScroll, &togglesScroll, ToggleRow()});
        return container;
    });
}

}  // namespace app

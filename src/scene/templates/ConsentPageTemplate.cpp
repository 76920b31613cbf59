/*
 * Builds the consent page and the row used for each ad network's switch. The page has an emblem
 * and a title at the top, two buttons at the bottom, and between them two scroll views that share
 * one area: one holds the consent text, the other starts without rows. The container receives the
 * buttons, both scroll views and the row's template, so rows can be made later, once the networks
 * are known.
 */
#include "scene/templates/AdTemplates.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/Toggle.h"
#include "scene/templates/TemplateParts.h"
#include "ui/core/SimplePageAlphaAnimator.h"
#include "ui/pages/ConsentPage.h"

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
        row.GetGameObject().AddComponent<engine::LayoutElement>().SetPreferredHeight(330);
        // Inset by 10 at the top and bottom, so the cards of neighbouring rows stay at least 20
        // apart.
        kit::Stretch(RectOf(kit::Panel(row, "Card", theme::Surface)), 0, 10, 0, 10);

        auto& name = kit::Label(row, "MediatorText", "", theme::TitleSize, theme::TextPrimary, TextAlignH::Left,
                                kit::Weight::Bold);
        kit::TopBand(RectOf(name), 90, 30, theme::Margin);

        auto& line = RectOf(kit::Panel(row, "PersonalisedAds", kit::Clear, kit::Taps::Catch));
        kit::TopBand(line, 110, 120, theme::Gap);
        auto& caption =
            kit::LocalizedLabel(line, "Label", {"ConsentPage", "PersonalisedAds"}, theme::BodySize, theme::TextPrimary);
        AlignText(caption, TextAlignH::Left);
        // The right inset of 200 keeps a long translation clear of the 96 wide box at the line's
        // right end.
        kit::Stretch(RectOf(caption), theme::Gap, 0, 200, 0);
        auto& box = RectOf(kit::Panel(line, "Box", theme::Track));
        box.SetAnchors({1, 0.5f}, {1, 0.5f});
        box.SetPivot({1, 0.5f});
        box.SetSizeDelta({96, 96});
        box.SetAnchoredPosition({-theme::Gap, 0});
        auto& mark = kit::Panel(box, "Checkmark", theme::Primary);
        kit::Stretch(RectOf(mark), 14, 14, 14, 14);
        // The toggle sits on the whole line, not on the box, so a tap on the caption switches it
        // too. This is why the line's clear panel has to catch taps.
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
        // Laid out from the top, like the text under it, so that a taller screen only adds room below.
        Emblem(root, 1920 * (1 - 0.86f));
        auto& title = kit::LocalizedLabel(root, "Title", {"ConsentPage", "Title"}, theme::TitleSize, theme::TextPrimary,
                                          kit::Weight::Bold);
        // Centred 24% down a 1920 tall layout: 460.8 - 55 = 405.8 to the top of the 110 tall band.
        // The side margin of 50 leaves a width of 980 out of 1080.
        kit::TopBand(RectOf(title), 110, 1920 * (1 - 0.76f) - 55, (1080 - 980) / 2.0f);
        kit::FitOnOneLine(title, theme::HeadingSize - 10);

        // The space the two stacked buttons need: margin, Settings, gap, Accept, margin. It must
        // match the offsets given to the buttons below, or the scroll views would run under them.
        const float bottom = 2 * theme::Margin + 2 * theme::ButtonHeight + theme::Gap;
        auto& textView = RectOf(kit::Panel(root, "PreviewTextScrollRect", kit::Clear, kit::Taps::Catch));
        kit::Stretch(textView, theme::Margin, 1920 * 0.28f, theme::Margin, bottom);
        auto& textScroll = kit::VerticalScroll(textView);
        auto& text = kit::LocalizedLabel(*textScroll.Content(), "Text", {"ConsentPage", "Text"}, theme::BodySize,
                                         theme::TextPrimary);
        // Settings are edited in a local copy, so they take effect only through the SetSettings
        // call that follows.
        engine::TextSettings settings = text.Settings();
        settings.LineSpacing = 1.2f;
        settings.AlignV = engine::TextAlignV::Top;
        text.SetSettings(settings);

        auto& togglesView = RectOf(kit::Panel(root, "TogglesScrollRect", kit::Clear, kit::Taps::Catch));
        // The same insets as the text view, so the switches take the place of the text instead of
        // needing room of their own.
        kit::Stretch(togglesView, theme::Margin, 1920 * 0.28f, theme::Margin, bottom);
        auto& togglesScroll = kit::VerticalScroll(togglesView);

        auto& accept =
            RowButton(root, "AcceptButton", {"ConsentPage", "Accept"}, 0, 1, ButtonStyle::Primary, theme::ButtonHeight,
                      theme::Margin + theme::ButtonHeight + theme::Gap, RowEdge::Bottom);
        auto& settingsButton = RowButton(root, "SettingsButton", {"ConsentPage", "Settings"}, 0, 1,
                                         ButtonStyle::Secondary, theme::ButtonHeight, theme::Margin, RowEdge::Bottom);
        // ToggleRow() passes a template here, not a row: no AdsToggle exists until that template
        // is used.
        container.SetWidgets({&settingsButton, &accept, &textScroll, &togglesScroll, ToggleRow()});
        return container;
    });
}

}  // namespace app

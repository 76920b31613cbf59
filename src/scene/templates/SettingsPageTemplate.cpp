/*
 * Builds the settings page as a fixed stack of four cards under the header: sound, language,
 * catalog and ads. SettingsCard makes each card with its heading, and the page's factory then
 * fills it with controls. The sound switch and the flag drop-down are not passed to the container,
 * while the catalog's widgets, the ads button and the back button are handed to it through setters
 * before it is returned.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/templates/LanguageWidgetTemplates.h"
#include "scene/templates/TemplateParts.h"
#include "scene/templates/WidgetParts.h"
#include "ui/core/SimplePagePositionAnimator.h"
#include "ui/pages/SettingsPage.h"
#include "ui/widgets/AudioToggleButton.h"

namespace app {

namespace kit = uikit;
using namespace parts;

namespace {

// A white card across the page, `height` tall, `top` below the page's top edge, with a heading.
RectTransform& SettingsCard(RectTransform& root, const char* name, LocalizedString heading, float top, float height) {
    // The cards do not stack themselves: `top` counts from the page's edge, so each caller adds up
    // the heights and gaps above its card. The ads card, for example, starts 250 + 290 + 560 =
    // 1100 plus three gaps below the top of the sound card. A change to one card's height has to
    // be repeated in the sums of the cards after it.
    auto& card = RectOf(kit::Panel(root, name, theme::Surface));
    kit::TopBand(card, height, top, theme::Margin);
    auto& title = LocalizedLabel(card, "Heading", std::move(heading), theme::CaptionSize, theme::TextSecondary,
                                 uikit::Weight::Bold);
    AlignText(title, TextAlignH::Left);
    // The heading ends at 70 plus a gap from the card's top; what a caller places in the card has
    // to start below that.
    kit::TopBand(RectOf(title), 70, theme::Gap, theme::Margin);
    return card;
}

}  // namespace

engine::Template<SettingsPageElementsContainer> PageTemplates::SettingsPage(const AnimationSettings& animations) {
    // The factory holds this copy, since `animations` may be gone by the time a page is built.
    auto moves = animations.SimplePage;
    return engine::Template<SettingsPageElementsContainer>([moves](
                                                               GameObject* parent) -> SettingsPageElementsContainer& {
        RectTransform* page = nullptr;
        auto& container = PageFrame<SettingsPageElementsContainer>("SettingsPageElementsContainer", parent, moves,
                                                                   BackKey::ClosesPage, page);
        auto& root = *page;
        engine::Button& back = TitledHeader(root, {"SettingsPage", "Title"});

        // Sound: a switch that mutes the taps' sounds, in step with every other such switch.
        auto& sound = SettingsCard(root, "Sound", {"SettingsPage", "Sound"}, theme::TopBarHeight + theme::Margin, 250);
        // The panel shows nothing itself, but catching taps makes the whole row a target, caption
        // included, and not just the drawn switch.
        auto& row = RectOf(kit::Panel(sound, "AudioToggleButton", Clear, kit::Taps::Catch));
        kit::BottomBand(row, 130, theme::Gap, theme::Gap);
        auto& caption = LocalizedLabel(row, "Label", {"SettingsPage", "Mute"}, theme::BodySize, theme::TextPrimary);
        AlignText(caption, TextAlignH::Left);
        // The 200 left free on the right is room for the switch, which is 170 wide.
        kit::Stretch(RectOf(caption), theme::Gap, 0, 200, 0);
        Switch(row, 170, 96, theme::Gap, theme::Track, theme::Primary);
        row.GetGameObject().AddComponent<AudioToggleButton>();

        // Language: the flag drop-down.
        auto& language = SettingsCard(root, "Language", {"SettingsPage", "Language"},
                                      theme::TopBarHeight + theme::Margin + 250 + theme::Gap, 290);
        auto& flags = LanguageWidgets::BuildFlagDropdown(language);
        // Both anchors sit on the card's lower left corner, so the drop-down keeps the size it was
        // built with instead of stretching with the card.
        flags.SetAnchors({0, 0}, {0, 0});
        flags.SetPivot({0, 0});
        flags.SetAnchoredPosition({theme::Margin, theme::Gap + 10});

        // The catalog: the one in use, the last check and how it ended, and a check on request.
        auto& catalog = SettingsCard(root, "Catalog", {"SettingsPage", "Catalog"},
                                     theme::TopBarHeight + theme::Margin + 250 + theme::Gap + 290 + theme::Gap, 560);
        // Adds one empty, left-aligned line to the catalog card, with `top` measured from the
        // card's upper edge. Capturing by reference is fine because the lambda is used only during
        // this build.
        auto line = [&](const char* name, float top, float height, float size, engine::Color color) -> engine::Text& {
            auto& text = kit::Label(catalog, name, "", size, color, TextAlignH::Left);
            kit::TopBand(RectOf(text), height, top, theme::Margin);
            kit::ShrinkToFit(text, theme::CaptionSize - 6);
            return text;
        };
        // The tops are set by hand to follow one another: this line covers 100 to 164, the next
        // 170 to 226, then 232 to 296 and 300 to 384. The button's upper edge is at 560 - 130 =
        // 430 less a gap, so a gap above 46 would make it overlap the last line.
        auto& version = line("CatalogVersionText", 100, 64, theme::BodySize, theme::TextPrimary);
        auto& lastCheck = line("CatalogLastCheckText", 170, 56, theme::CaptionSize, theme::TextSecondary);
        auto& status = line("CatalogStatusText", 232, 64, theme::BodySize, theme::TextPrimary);
        auto& reason = line("CatalogReasonText", 300, 84, theme::CaptionSize - 6, theme::TextSecondary);
        // This line already starts at the smallest size that `line` lets a text shrink to, so a
        // long reason cannot be made to fit that way and is cut with an ellipsis instead.
        engine::TextSettings reasonText = reason.Settings();
        reasonText.Overflow = engine::TextOverflow::Ellipsis;
        reason.SetSettings(reasonText);
        auto& checkNow =
            LocalizedButton(catalog, "CheckNowButton", {"SettingsPage", "CheckNow"}, theme::Primary, theme::OnPrimary);
        kit::BottomBand(RectOf(checkNow), 130, theme::Gap, theme::Margin);
        // The first three lines are handed over as localized bindings, still without a string,
        // while the reason goes as a plain text component. All stay blank until something sets
        // them.
        container.SetCatalogWidgets({&version.GetGameObject().AddComponent<engine::LocalizedTextBinding>(),
                                     &lastCheck.GetGameObject().AddComponent<engine::LocalizedTextBinding>(),
                                     &status.GetGameObject().AddComponent<engine::LocalizedTextBinding>(), &reason,
                                     &checkNow});
        // Ads: the choice about personalised ads, open to change at any time.
        auto& ads = SettingsCard(
            root, "Ads", {"SettingsPage", "Ads"},
            theme::TopBarHeight + theme::Margin + 250 + theme::Gap + 290 + theme::Gap + 560 + theme::Gap, 250);
        // The colours are the reverse of an accented button's: the primary colour is on the
        // caption, which makes this quieter than the catalog's check button.
        auto& choices = LocalizedButton(ads, "ConsentChoicesButton", {"SettingsPage", "ConsentChoices"}, theme::Track,
                                        theme::Primary);
        kit::BottomBand(RectOf(choices), 130, theme::Gap, theme::Margin);
        container.SetConsentChoicesButton(&choices);
        container.SetBackButton(&back);
        return container;
    });
}

}  // namespace app

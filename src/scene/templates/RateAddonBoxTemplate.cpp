/*
 * Builds the box in which an add-on is rated: a title, a closing cross, a row of five stars and a
 * hint. BoxFrame makes the container and sets the background and box pointers, so it has to run
 * before anything is placed in the box. The rating passes from the slider on the track to the
 * bright stars, which StarsFiller ties to that slider, while the container is given the RateSlider
 * on the same object.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "scene/ProceduralArt.h"
#include "scene/templates/TemplateParts.h"
#include "ui/pages/RateAddonBox.h"
#include "ui/widgets/RateSlider.h"
#include "ui/widgets/StarsFiller.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<RateAddonBoxElementsContainer> PageTemplates::RateAddonBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<RateAddonBoxElementsContainer>([fades](
                                                               GameObject* parent) -> RateAddonBoxElementsContainer& {
        // Painted by the first box and shared by all.
        engine::SpritePtr empty = art::FiveStars(theme::Track, StarCell);
        engine::SpritePtr full = art::FiveStars(theme::Accent, StarCell);
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<RateAddonBoxElementsContainer>("RateAddonBoxElementsContainer", parent, fades,
                                                                  RateBoxHeight, background, box);
        auto& title = LocalizedLabel(*box, "Title", {"RateAddonBox", "Title"}, theme::HeadingSize, theme::TextPrimary,
                                     uikit::Weight::Bold);
        // The side inset is the cross's size plus a margin, which keeps the title away from the
        // corner button; a longer translation shrinks, down to the caption size.
        kit::TopBand(RectOf(title), 110, theme::Margin + 20, theme::Margin + CrossSize);
        kit::ShrinkToFit(title, theme::CaptionSize);

        auto& cross = kit::FilledButton(*box, "CrossButton", "\u2715", theme::Surface, theme::TextSecondary);
        auto& crossRect = RectOf(cross);
        crossRect.SetAnchors({1, 1}, {1, 1});
        // With the pivot in the top right corner, the negative offsets below move the cross
        // inwards from the box's corner.
        crossRect.SetPivot({1, 1});
        crossRect.SetSizeDelta({CrossSize, CrossSize});
        crossRect.SetAnchoredPosition({-theme::Gap, -theme::Gap});

        // The stars take the presses: a slider across them whose rating fills the bright
        // stars over the pale ones.
        auto& track = RectOf(kit::Panel(*box, "RateScroll", Clear, kit::Taps::Catch));
        // The track is five cells wide and one high, the same cell size the sprites were painted
        // with, so each star covers a fifth of the slider.
        kit::CentreAt(track, 0.46f, 5 * StarCell, StarCell);
        auto& slider = track.GetGameObject().AddComponent<engine::Slider>();
        auto& rate = track.GetGameObject().AddComponent<RateSlider>();
        auto& pale = kit::Panel(track, "EmptyStars", engine::Color::White());
        pale.SetSprite(empty);
        kit::Stretch(RectOf(pale));
        // Added after the pale stars and stretched over the same area, so it draws on top and the
        // stars line up; the pale ones show wherever the fill leaves this image undrawn.
        auto& bright = kit::Panel(track, "Stars", engine::Color::White());
        bright.SetSprite(full);
        bright.SetType(engine::Image::ImageType::Filled);
        kit::Stretch(RectOf(bright));
        bright.GetGameObject().AddComponent<StarsFiller>(&slider);

        auto& hint = LocalizedLabel(*box, "Hint", {"RateAddonBox", "Hint"}, theme::CaptionSize, theme::TextSecondary);
        kit::BottomBand(RectOf(hint), 90, theme::Margin + 10, theme::Margin);
        // The hint is passed as the text binding that LocalizedLabel attached to it, not as the
        // label.
        container.SetWidgets(
            {&cross, &rate, background, hint.GetGameObject().GetComponent<engine::LocalizedTextBinding>()});
        return container;
    });
}

}  // namespace app

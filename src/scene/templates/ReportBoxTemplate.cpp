/*
 * Builds the box for writing a message: a title, a framed text field, a notice line and two
 * buttons. BoxFrame sets the background and box pointers first, and the other parts are stacked
 * inside the box by insets that add up the heights of their neighbours. The field works through
 * two labels, one for the typed text and one for the placeholder, and the container finally gets
 * the field, the buttons, the notice and the text for a sent message.
 */
#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "scene/templates/TemplateParts.h"
#include "ui/pages/ReportBox.h"

namespace app {

namespace kit = uikit;
using namespace parts;

namespace {
constexpr float NoticeBand = 100;  // logical pixels: the line under the field
}  // namespace

engine::Template<ReportBoxElementsContainer> PageTemplates::ReportBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<ReportBoxElementsContainer>([fades](GameObject* parent) -> ReportBoxElementsContainer& {
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<ReportBoxElementsContainer>("ReportBoxElementsContainer", parent, fades,
                                                               ReportBoxHeight, background, box);
        auto& title = LocalizedLabel(*box, "Title", {"ReportBox", "Title"}, theme::HeadingSize, theme::TextPrimary,
                                     uikit::Weight::Bold);
        kit::TopBand(RectOf(title), 110, theme::Margin, theme::Margin);

        // The message: a framed field of several lines under the title, its hint until typed in.
        auto& frame = RectOf(kit::Panel(*box, "InputFieldFrame", theme::SurfaceBorder));
        // The top inset clears the title's band, which starts one margin down and is 110 high. The
        // bottom inset clears the buttons and the notice: the notice ends at Margin + ButtonHeight
        // + Gap / 2 + NoticeBand, which leaves Margin - Gap / 2 free below the frame. A change to
        // any of these heights has to be made here too.
        kit::Stretch(frame, theme::Margin, theme::Margin + 110 + theme::Gap, theme::Margin,
                     2 * theme::Margin + theme::ButtonHeight + NoticeBand);
        auto& area = kit::Panel(frame, "InputField", theme::Background, kit::Taps::Catch);
        // The 3 pixels left free on each side let the frame's colour show as a border.
        kit::Stretch(RectOf(area), 3, 3, 3, 3);
        auto& field = area.GetGameObject().AddComponent<engine::InputField>();
        // In this mode Return starts a new line instead of submitting the message.
        field.SetLineType(engine::InputField::LineType::MultiLineNewline);
        field.SetCharacterLimit(1000);
        auto& typed = kit::Label(RectOf(area), "Text", "", theme::BodySize, theme::TextPrimary, TextAlignH::Left,
                                 kit::Weight::Regular, engine::TextAlignV::Top);
        kit::Stretch(RectOf(typed), theme::Gap, theme::Gap, theme::Gap, theme::Gap);
        // Same size, alignment and insets as the typed text, so the first typed character appears
        // where the hint began.
        auto& hint = kit::Label(RectOf(area), "Placeholder", "", theme::BodySize, theme::TextSecondary,
                                TextAlignH::Left, kit::Weight::Regular, engine::TextAlignV::Top);
        kit::Stretch(RectOf(hint), theme::Gap, theme::Gap, theme::Gap, theme::Gap);
        hint.GetGameObject().AddComponent<engine::LocalizedTextBinding>().SetStringReference(
            {"ReportBox", "Placeholder"});
        field.SetTextComponent(&typed);
        field.SetPlaceholder(&hint);

        // Under the field, the line that a Send with nothing typed shows.
        auto& notice = LocalizedLabel(*box, "EmptyMessageNotice", {"ReportBox", "EmptyMessage"}, theme::CaptionSize,
                                      theme::Danger);
        kit::BottomBand(RectOf(notice), NoticeBand, theme::Margin + theme::ButtonHeight + theme::Gap / 2,
                        theme::Margin);

        auto& cancel = BoxButton(*box, "CancelButton", {"ReportBox", "Cancel"}, 0, 2, parts::ButtonStyle::Secondary);
        auto& send = BoxButton(*box, "SendButton", {"ReportBox", "Send"}, 1, 2, parts::ButtonStyle::Primary);
        // The values are matched by position, so their order must follow the container's widget
        // struct. The notice goes in as its game object, so the whole line can be switched on and
        // off.
        container.SetWidgets(
            {&field, &send, {"ReportBox", "MessageSent"}, background, &cancel, &notice.GetGameObject()});
        return container;
    });
}

}  // namespace app

#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "scene/templates/TemplateParts.h"
#include "ui/pages/MessageBox.h"

namespace app {

namespace kit = uikit;
using namespace parts;

namespace {
constexpr float TitleBand = 110;  // logical pixels
}  // namespace

engine::Template<MessageBoxElementsContainer> PageTemplates::MessageBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<MessageBoxElementsContainer>([fades](GameObject* parent) -> MessageBoxElementsContainer& {
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<MessageBoxElementsContainer>("MessageBoxElementsContainer", parent, fades,
                                                                MessageBoxHeight, background, box);
        // A title band (empty unless the caller names the box), then the text, centred in the
        // room above the button like the other boxes' texts; a long one (a list of versions,
        // say) scrolls there.
        auto& title = kit::Label(*box, "Title", "", theme::HeadingSize, theme::TextPrimary, TextAlignH::Center,
                                 kit::Weight::Bold);
        kit::TopBand(RectOf(title), TitleBand, theme::Margin, theme::Margin);
        auto& heading = title.GetGameObject().AddComponent<engine::LocalizedTextBinding>();
        auto& view = RectOf(kit::Panel(*box, "TextScrollRect", Clear, kit::Taps::Catch));
        constexpr float Top = theme::Margin + TitleBand + theme::Gap;
        constexpr float Bottom = 2 * theme::Margin + theme::ButtonHeight;
        kit::Stretch(view, theme::Margin, Top, theme::Margin, Bottom);
        engine::ScrollRect& scroll = VerticalScroll(view);
        auto& label = kit::Label(*scroll.Content(), "Text", "", theme::BodySize, theme::TextPrimary, TextAlignH::Center,
                                 kit::Weight::Regular, engine::TextAlignV::Middle);
        // At least as tall as the room, so that a short text sits in its middle.
        label.GetGameObject().AddComponent<engine::LayoutElement>().SetMinHeight(MessageBoxHeight - Top - Bottom);
        auto& text = BoxText(label);
        auto& ok = BoxButton(*box, "OkButton", {"Common", "Ok"}, 0, 1, parts::ButtonStyle::Primary);
        container.SetWidgets({&text, &heading, &scroll, &ok, background});
        return container;
    });
}

}  // namespace app

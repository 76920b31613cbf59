#include "scene/templates/PageTemplates.h"

#include "ads/NativeComponentsContainer.h"
#include "scene/templates/AdTemplates.h"

#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "scene/templates/TemplateParts.h"
#include "ui/pages/DialogueBox.h"

namespace app {

namespace kit = uikit;
using namespace parts;

engine::Template<DialogueBoxElementsContainer> PageTemplates::DialogueBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<DialogueBoxElementsContainer>([fades](GameObject* parent) -> DialogueBoxElementsContainer& {
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<DialogueBoxElementsContainer>("DialogueBoxElementsContainer", parent, fades,
                                                                 DialogueBoxHeight, background, box);
        // A title band, then the question in the room above the buttons.
        constexpr float TitleBand = 100;
        auto& title = kit::Label(*box, "Title", "", theme::HeadingSize, theme::TextPrimary, TextAlignH::Center,
                                 kit::Weight::Bold);
        kit::TopBand(RectOf(title), TitleBand, theme::Margin, theme::Margin);
        kit::ShrinkToFit(title, theme::BodySize);
        auto& heading = title.GetGameObject().AddComponent<engine::LocalizedTextBinding>();
        auto& label = kit::Label(*box, "Text", "", theme::BodySize, theme::TextPrimary);
        kit::Stretch(RectOf(label), theme::Margin, theme::Margin + TitleBand, theme::Margin,
                     2 * theme::Margin + theme::ButtonHeight);
        auto& text = BoxText(label);
        auto& no = BoxButton(*box, "NoButton", {"Common", "No"}, 0, 2, parts::ButtonStyle::Secondary);
        auto& yes = BoxButton(*box, "YesButton", {"Common", "Yes"}, 1, 2, parts::ButtonStyle::Primary);
        // The box's native-ad container, under the box: the box stays in the middle of the page
        // whether an ad shows or not, and the page's top bar stays uncovered (the box's own
        // page ends above a shown banner, so the banner is not covered either). The box's logic
        // does not use it.
        auto& native =
            RectTransform::Of(AdTemplates::NativeSlotWithImage(*box, 1080 - 2 * BoxSideMargin).GetGameObject());
        native.SetAnchors({0.5f, 0}, {0.5f, 0});
        native.SetPivot({0.5f, 1});
        native.SetAnchoredPosition({0, -theme::Gap});
        native.GetGameObject().SetName("NativeContainer");
        container.SetWidgets({&text, &heading, &yes, &no, background});
        return container;
    });
}

}  // namespace app

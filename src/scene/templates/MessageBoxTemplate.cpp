#include "scene/templates/PageTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "scene/templates/TemplateParts.h"
#include "ui/pages/MessageBox.h"

namespace app {

namespace kit = uikit;
using engine::GameObject;
using engine::LocalizedString;
using engine::RectTransform;
using engine::TextAlignH;
using kit::AddonsList;
using kit::Clear;
using kit::LocalizedButton;
using kit::LocalizedLabel;
using kit::PageHeader;
using kit::PageRoot;
using kit::PictureDetail;
using kit::PictureSlot;
using kit::RectOf;
using kit::VerticalScroll;
using namespace parts;

engine::Template<MessageBoxElementsContainer> PageTemplates::MessageBox(const AnimationSettings& animations) {
    auto fades = animations.Overlay;
    return engine::Template<MessageBoxElementsContainer>([fades](GameObject* parent) -> MessageBoxElementsContainer& {
        engine::Button* background = nullptr;
        RectTransform* box = nullptr;
        auto& container = BoxFrame<MessageBoxElementsContainer>("MessageBoxElementsContainer", parent, fades,
                                                                 MessageBoxHeight, background, box);
        // A long text (a list of versions, say) scrolls inside the box above the button.
        auto& view = RectOf(kit::Panel(*box, "TextScrollRect", Clear, kit::Taps::Catch));
        kit::Stretch(view, theme::Margin, theme::Margin, theme::Margin, 2 * theme::Margin + theme::ButtonHeight);
        engine::ScrollRect& scroll = VerticalScroll(view);
        auto& label = kit::Label(*scroll.Content(), "Text", "", theme::BodySize, theme::TextPrimary, TextAlignH::Center, kit::Weight::Regular,
                                 engine::TextAlignV::Top);
        auto& text = BoxText(label);
        auto& ok = BoxButton(*box, "OkButton", {"Common", "Ok"}, 0, 1, parts::ButtonStyle::Primary);
        container.SetWidgets({&text, &scroll, &ok, background});
        return container;
    });
}

}  // namespace app

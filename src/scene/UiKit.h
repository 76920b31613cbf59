#pragma once
// Building blocks for the templates: what an editor's palette would offer. Every function creates
// named objects under `parent` and returns the component the caller configures further.

#include <string>

#include "engine/localization/LocalizedString.h"
#include "engine/render/Color.h"
#include "engine/text/TextLayout.h"
#include "scene/Theme.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace app::uikit {

using engine::RectTransform;

// Fills the parent, inset by the given margins (logical pixels).
RectTransform& Stretch(RectTransform& rect, float left = 0, float top = 0, float right = 0, float bottom = 0);
// A full-width band at the top (or bottom) of the parent, `height` tall, `inset` from that edge.
RectTransform& TopBand(RectTransform& rect, float height, float inset = 0, float sideMargin = 0);
RectTransform& BottomBand(RectTransform& rect, float height, float inset = 0, float sideMargin = 0);
// The `column`th of `columns` equal cells of a row `height` tall, `bottom` above the parent's
// bottom edge, `theme::Margin` from its sides and `theme::Gap` apart.
RectTransform& BottomRowCell(RectTransform& rect, int column, int columns, float height, float bottom);
// Centred at a fraction of the parent's height (0 = bottom, 1 = top) with a fixed size.
RectTransform& CentreAt(RectTransform& rect, float heightFraction, float width, float height);

// An object with a RectTransform only.
RectTransform& Node(RectTransform& parent, std::string name);
// A coloured rectangle that takes taps when `raycastTarget`.
engine::Image& Panel(RectTransform& parent, std::string name, engine::Color color, bool raycastTarget = false);
// A text line or paragraph. It never takes taps.
engine::Text& Label(RectTransform& parent, std::string name, std::string text, float size, engine::Color color,
                    engine::TextAlignH alignH = engine::TextAlignH::Center, bool bold = false,
                    engine::TextAlignV alignV = engine::TextAlignV::Middle);
// A filled button with a centred label named "Label" inside; darker while pressed.
engine::Button& FilledButton(RectTransform& parent, std::string name, std::string label,
                             engine::Color fill, engine::Color labelColor);

// The root of a page container: full screen, with a canvas group. The caller adds the animator
// and then the container (the container finds both when it is added after them).
RectTransform& PageRoot(const char* name, engine::GameObject* parent);
// A centred text bound to a localized string, so that it follows the selected language.
engine::Text& LocalizedLabel(RectTransform& parent, std::string name, engine::LocalizedString text, float size,
                             engine::Color color, bool bold = false);
// A filled button whose "Label" is bound to a localized string.
engine::Button& LocalizedButton(RectTransform& parent, std::string name, engine::LocalizedString label,
                                engine::Color fill = theme::Primary, engine::Color labelColor = theme::OnPrimary);
// The rectangle of a component's object.
RectTransform& RectOf(engine::Component& component);

}  // namespace app::uikit

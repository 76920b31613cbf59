/*
 * Measures the text wrapped at the rectangle's present width and writes back only the height; the
 * overload without a text passes the widget's own.
 */
#include "ui/widgets/TextAutoSizeExtensions.h"

#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

void TextAutoSizeExtensions::ReboundLayoutRectHeightFitText(engine::Text& widget, std::string_view text) {
    if (widget.Settings().AutoSize) return;
    engine::RectTransform& rect = widget.GetRectTransform();
    // The width must be settled before this call, since a later change does not update the height.
    const engine::Vector2 preferred = engine::TextLayout::PreferredSize(text, widget.Settings(), rect.Size().X);
    rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical, preferred.Y);
}

void TextAutoSizeExtensions::ReboundLayoutRectHeightFitText(engine::Text& widget) {
    ReboundLayoutRectHeightFitText(widget, widget.GetText());
}

}  // namespace app

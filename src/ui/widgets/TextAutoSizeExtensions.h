#pragma once
// TextAutoSizeExtensions: fits a text widget's rectangle height to its text.

#include <string_view>

namespace engine {
class Text;
}

namespace app {

struct TextAutoSizeExtensions {
    // Sets the rectangle's height (anchors kept) to the preferred height of `text` at the
    // rectangle's current width. Does nothing while the widget sizes its font itself.
    static void ReboundLayoutRectHeightFitText(engine::Text& widget, std::string_view text);
    // The same with the widget's own text.
    static void ReboundLayoutRectHeightFitText(engine::Text& widget);
};

}  // namespace app

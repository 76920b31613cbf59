#pragma once
// Rich text: parsing of the markup, line breaking, measuring and glyph placement.
//
// Markup (nested tags; unknown tags are shown as text):
//   <b>..</b>  <i>..</i>  <color=#RRGGBB>..</color> (or #RRGGBBAA)  <size=40>..</size>
//   <link="id">..</link>  -- a hit-testable span; LinkAt() returns its id
// Text is UTF-8; the font is a Unicode sans found through fontconfig (regular and bold; italic
// is synthesized when the family has none), with a glyph cache shared by all layouts.
// Sizes are logical pixels.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
enum class TextOverflow { Overflow, Truncate };  // lines beyond the height: drawn, or dropped

struct TextSettings {
    float FontSize = 40;         // logical pixels
    Color TextColor = Color::Black();
    bool Bold = false;
    bool Italic = false;
    TextAlignH AlignH = TextAlignH::Left;
    TextAlignV AlignV = TextAlignV::Top;
    bool Wrap = true;            // break lines at the box width
    bool RichText = true;        // interpret the markup
    float LineSpacing = 1.0f;    // multiple of the font's line height
    TextOverflow Overflow = TextOverflow::Overflow;
    // Font auto-size: the largest size in [MinSize, MaxSize] (steps of 1) that fits the box.
    bool AutoSize = false;
    float MinSize = 10;
    float MaxSize = 72;
};

// One placed glyph run of a single style, in layout coordinates (top-left of the box = 0,0).
struct TextRunPlacement {
    std::string Text;   // UTF-8 of this run
    float X = 0, Y = 0;  // top-left of the run's line box
    float Width = 0, Height = 0;
    float Baseline = 0;  // from Y
    float FontSize = 40;
    bool Bold = false, Italic = false;
    Color RunColor;
    int Link = -1;       // index into Links(), or -1
};

class TextLayout {
public:
    // Lays `text` out in a box of `boxWidth` x `boxHeight` (a width <= 0 means unbounded, no
    // wrapping). Safe on any thread.
    static std::shared_ptr<const TextLayout> Create(std::string_view text, const TextSettings& settings,
                                                    float boxWidth, float boxHeight);
    // The size the text wants for a given width (<= 0: unbounded), at the settings' font size.
    static Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float width);

    const std::vector<TextRunPlacement>& Runs() const { return _runs; }
    const std::vector<std::string>& Links() const { return _links; }
    // Size of the laid-out text (may exceed the box when overflowing).
    Vector2 Size() const { return _size; }
    float BoxWidth() const { return _boxWidth; }
    float BoxHeight() const { return _boxHeight; }
    float FontSizeUsed() const { return _fontSizeUsed; }  // after auto-size
    int LineCount() const { return _lineCount; }
    // The link id under a point in layout coordinates, if any.
    std::optional<std::string> LinkAt(Vector2 point) const;
    // Plain text with the markup removed.
    const std::string& PlainText() const { return _plain; }

private:
    friend class TextLayoutBuilder;  // the implementation fills a layout in
    std::vector<TextRunPlacement> _runs;
    std::vector<std::string> _links;
    std::string _plain;
    Vector2 _size;
    float _boxWidth = 0, _boxHeight = 0, _fontSizeUsed = 0;
    int _lineCount = 0;
};

}  // namespace engine

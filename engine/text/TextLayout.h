#pragma once
// Rich text: parsing of the markup, line breaking, measuring and glyph placement.
//
// Markup (nested tags; unknown tags are shown as text):
//   <b>..</b>  <i>..</i>  <color=#RRGGBB>..</color> (or #RRGGBBAA)  <size=40>..</size>
//   <link="id">..</link>  -- a hit-testable span; LinkAt() returns its id
//   <noparse>..</noparse>  -- shown as written, tags and all
// Sizes stay within MinSizeScale to MaxSizeScale times the font size (TextMarkup.h). A text from
// elsewhere (a catalog, a user) goes through RestrictMarkup or EscapeMarkup first.
// Layout takes time linear in the text's length: words and spaces are measured once each and
// summed along a line, a word wider than the box is broken by summing glyph advances, and runs
// are at most a few hundred bytes long, so that drawing rasterizes only the pieces in view.
// Text is UTF-8; the font is a Unicode sans found through fontconfig (regular and bold; italic
// is synthesized when the family has none), with a glyph cache shared by all layouts.
// Sizes are logical pixels.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
// What happens to text the box cannot hold. Overflow: lines beyond the height, and a line that
// does not wrap beyond the width, are drawn outside the box. Truncate: lines beyond the height
// are dropped (the first line always stays). Ellipsis: as Truncate, and the last line kept ends
// in "…" when anything was left out, also a line that does not wrap and is wider than the box.
// A word wider than the box is never split across lines with Ellipsis: the text ends in "…"
// there. With Overflow and Truncate it is broken between code points (BrokeWord()).
enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextSettings {
    float FontSize = 40;  // logical pixels
    Color TextColor = Color::Black();
    bool Bold = false;
    bool Italic = false;
    TextAlignH AlignH = TextAlignH::Left;
    TextAlignV AlignV = TextAlignV::Top;
    bool Wrap = true;          // break lines at the box width
    bool RichText = true;      // interpret the markup
    float LineSpacing = 1.0f;  // multiple of the font's line height
    TextOverflow Overflow = TextOverflow::Overflow;
    // Font auto-size: the largest size in [MinSize, MaxSize] (steps of 1) that fits the box
    // without breaking a word.
    bool AutoSize = false;
    float MinSize = 10;
    float MaxSize = 72;
    // With AutoSize and without Wrap: a text that one line does not hold even at MinSize wraps
    // (at the largest size of the range whose lines fit) before it is cut.
    bool WrapAtMinSize = false;
    // At most this many code points of the plain text are laid out; a longer text is cut there
    // and ends in "…". 0: no cap.
    size_t MaxCharacters = 0;
    // With Wrap: lines of about equal length instead of full lines and a short last one. The
    // text keeps the number of lines it has at the box's width and is wrapped at the narrowest
    // width that keeps that number, placed in the box as AlignH says. A heading or a short
    // paragraph then never ends in a lone word.
    bool Balance = false;
};

// One placed glyph run of a single style, in layout coordinates (top-left of the box = 0,0).
struct TextRunPlacement {
    std::string Text;    // UTF-8 of this run
    float X = 0, Y = 0;  // top-left of the run's line box
    float Width = 0, Height = 0;
    float Baseline = 0;  // from Y
    float FontSize = 40;
    bool Bold = false, Italic = false;
    Color RunColor;
    int Link = -1;  // index into Links(), or -1
};

class TextLayout {
public:
    // Lays `text` out in a box of `boxWidth` x `boxHeight` (a width <= 0 means unbounded, no
    // wrapping). Safe on any thread.
    static std::shared_ptr<const TextLayout> Create(std::string_view text, const TextSettings& settings, float boxWidth,
                                                    float boxHeight);
    // The size the text wants for a given width (<= 0: unbounded), at the settings' font size.
    static Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float width);
    // The layout PreferredSize measures: at the settings' font size, every line kept, in a box
    // of `width` (<= 0: unbounded) and unbounded height.
    static std::shared_ptr<const TextLayout> CreatePreferred(std::string_view text, const TextSettings& settings,
                                                             float width);

    const std::vector<TextRunPlacement>& Runs() const { return _runs; }
    const std::vector<std::string>& Links() const { return _links; }
    // Size of the laid-out text (may exceed the box when overflowing).
    Vector2 Size() const { return _size; }
    // The rectangle the runs cover, in layout coordinates (top-left of the box = 0,0); empty
    // for a layout without runs. Outside [0, 0, BoxWidth, BoxHeight] where the text overflows.
    ScreenRect Bounds() const { return _bounds; }
    // Whether lines were dropped below the box (Truncate, or Ellipsis with its mark).
    bool DroppedLines() const { return _droppedLines; }
    // Whether the text was shortened and ends in an ellipsis (the box or MaxCharacters).
    bool Ellipsized() const { return _ellipsized; }
    float BoxWidth() const { return _boxWidth; }
    float BoxHeight() const { return _boxHeight; }
    // Whether a word wider than the box was split across lines.
    bool BrokeWord() const { return _brokeWord; }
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
    ScreenRect _bounds;
    bool _droppedLines = false, _ellipsized = false, _brokeWord = false;
    float _boxWidth = 0, _boxHeight = 0, _fontSizeUsed = 0;
    int _lineCount = 0;
};

}  // namespace engine

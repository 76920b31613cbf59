#pragma once
// Parsing of the rich-text markup into spans of one style each (see TextLayout.h for the tags),
// and restricting a text that comes from elsewhere to a few of the tags.
//
// Tags nest and may close in any order of their kind: </b> ends the innermost <b>, </color> the
// innermost colour, and so on. A closing tag with nothing open is dropped. A tag that is not
// one of these, or whose value does not parse ("<color=red>", "<size=big>", "<size=inf>"), stays
// in the text as written. Sizes: "<size=40>" is 40 logical pixels at the settings' font size and
// scales with auto-size; "<size=150%>" is relative to the size around it. Whatever a size says
// and however deeply sizes nest, a span's size stays within MinSizeScale to MaxSizeScale times
// the settings' font size.
//
// "<noparse>" shows everything up to the next "</noparse>" (or to the end) as written; it is how
// EscapeMarkup and RestrictMarkup make a tag show as text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextSettings;

// The range a span's size keeps to, in multiples of the settings' font size: a picture of a
// glyph grows with the square of its size, so a size of 20000 would cost gigabytes.
constexpr float MinSizeScale = 0.25f;
constexpr float MaxSizeScale = 4.0f;

struct TextSpan {
    std::string Text;
    bool Bold = false;
    bool Italic = false;
    Color SpanColor;
    float SizeScale = 1;  // font size = base size * SizeScale, within [MinSizeScale, MaxSizeScale]
    int Link = -1;        // index into ParsedText::Links, or -1
    bool operator==(const TextSpan&) const = default;
};

struct ParsedText {
    std::vector<TextSpan> Spans;  // adjacent spans of equal style are merged
    std::vector<std::string> Links;
    std::string Plain;
};

// With `settings.RichText` false the whole text is one span in the settings' style.
ParsedText ParseMarkup(std::string_view text, const TextSettings& settings);

// ---- texts from elsewhere ------------------------------------------------------------------

// The kinds of tag a restricted text may keep; flags.
enum class MarkupTags : unsigned {
    None = 0,
    Bold = 1u << 0,    // <b>
    Italic = 1u << 1,  // <i>
    Color = 1u << 2,   // <color=#RRGGBB>
    Size = 1u << 3,    // <size=N>, <size=N%> (within the scale range above)
    Link = 1u << 4,    // <link=id>
    All = Bold | Italic | Color | Size | Link,
};
constexpr MarkupTags operator|(MarkupTags a, MarkupTags b) {
    return static_cast<MarkupTags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Contains(MarkupTags set, MarkupTags tags) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(tags)) == static_cast<unsigned>(tags);
}

struct RestrictedMarkup {
    // Markup that, shown alone or set into other markup, keeps only the allowed tags and shows
    // the rest as written. A kept tag is paired inside the text: an opening tag without its
    // closing one, or a closing tag without its opening one, is shown as written, so the text
    // can neither close a tag around it nor leave one open after it.
    std::string Text;
    // Every piece shaped like a tag ("<size=20>", "</b>", "<u>") that shows as written, in
    // order; empty when the text shows as its writer meant.
    std::vector<std::string> ShownAsWritten;
};

// `text`, whose tags are the markup above, restricted to the `allowed` kinds. "<noparse>" is
// never kept. A text without '<' comes back unchanged.
RestrictedMarkup RestrictMarkup(std::string_view text, MarkupTags allowed);

// Markup that shows `text` exactly as written: RestrictMarkup(text, MarkupTags::None).Text.
std::string EscapeMarkup(std::string_view text);

}  // namespace engine

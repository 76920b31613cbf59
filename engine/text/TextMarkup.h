#pragma once
// Parsing of the rich-text markup into spans of one style each (see TextLayout.h for the tags).
//
// Tags nest and may close in any order of their kind: </b> ends the innermost <b>, </color> the
// innermost colour, and so on. A closing tag with nothing open is dropped. A tag that is not
// one of these, or whose value does not parse ("<color=red>", "<size=big>"), stays in the text
// as written. Sizes: "<size=40>" is 40 logical pixels at the settings' font size and scales with
// auto-size; "<size=150%>" is relative to the size around it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct TextSettings;

struct TextSpan {
    std::string Text;
    bool Bold = false;
    bool Italic = false;
    Color SpanColor;
    float SizeScale = 1;  // font size = base size * SizeScale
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

}  // namespace engine

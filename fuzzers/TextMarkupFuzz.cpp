// The rich-text markup: any text gives spans whose texts, joined, are the plain text, whose
// links point into the link list and whose sizes keep to their range. Escaped, any text shows
// exactly as written; restricted and set into other markup, it cannot change the style after it.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMarkup.h"

namespace {

void CheckSpans(const engine::ParsedText& parsed) {
    std::string joined;
    for (const engine::TextSpan& span : parsed.Spans) {
        joined += span.Text;
        if (span.Link < -1 || span.Link >= static_cast<int>(parsed.Links.size())) std::abort();
        if (!std::isfinite(span.SizeScale) || span.SizeScale < engine::MinSizeScale ||
            span.SizeScale > engine::MaxSizeScale)
            std::abort();
    }
    if (joined != parsed.Plain) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TextSettings settings;
    for (const bool rich : {true, false}) {
        settings.RichText = rich;
        const engine::ParsedText parsed = engine::ParseMarkup(text, settings);
        CheckSpans(parsed);
        if (!rich && parsed.Plain != text) std::abort();
    }
    settings.RichText = true;

    const engine::ParsedText escaped = engine::ParseMarkup(engine::EscapeMarkup(text), settings);
    CheckSpans(escaped);
    if (escaped.Plain != text || escaped.Spans.size() > 1 || !escaped.Links.empty()) std::abort();

    // Set between tags of the markup around it, a restricted text ends with them.
    const std::string framed =
        "<b><size=20><color=#FF0000>" +
        engine::RestrictMarkup(text, engine::MarkupTags::Bold | engine::MarkupTags::Italic).Text +
        "</color></size></b>>!";
    const engine::ParsedText after = engine::ParseMarkup(framed, settings);
    CheckSpans(after);
    if (after.Spans.empty()) std::abort();
    const engine::TextSpan& last = after.Spans.back();
    if (!last.Text.ends_with(">!") || last.Bold || last.Italic || last.SizeScale != 1 ||
        !(last.SpanColor == settings.TextColor) || last.Link != -1)
        std::abort();
    return 0;
}

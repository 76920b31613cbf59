// The rich-text markup: any text gives spans whose texts, joined, are the plain text, and whose
// links point into the link list.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/text/TextMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::TextSettings settings;
    for (const bool rich : {true, false}) {
        settings.RichText = rich;
        const engine::ParsedText parsed = engine::ParseMarkup(text, settings);
        std::string joined;
        for (const engine::TextSpan& span : parsed.Spans) {
            joined += span.Text;
            if (span.Link < -1 || span.Link >= static_cast<int>(parsed.Links.size())) std::abort();
            // Sizes are not capped by the markup ("<size=8e23>" parses); they must stay usable numbers.
            if (!std::isfinite(span.SizeScale) || !(span.SizeScale > 0)) std::abort();
        }
        if (joined != parsed.Plain) std::abort();
        if (!rich && parsed.Plain != text) std::abort();
    }
    return 0;
}

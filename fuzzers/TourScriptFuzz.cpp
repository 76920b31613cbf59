// Tour scripts: any text either parses or is refused with ArgumentException, and every number
// that parses is finite and within its range.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/tour/TourScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::TourScript script = engine::TourScript::Parse(text);
        for (const engine::TourCommand& c : script.Commands()) {
            if (!std::isfinite(c.Seconds) || c.Seconds < 0 || c.Seconds > engine::TourScript::MaxSeconds) std::abort();
            if (c.Count < 0 || c.Count > engine::TourScript::MaxFrames) std::abort();
            if (!std::isfinite(c.From.X) || !std::isfinite(c.From.Y) || !std::isfinite(c.To.X) || !std::isfinite(c.To.Y))
                std::abort();
        }
    } catch (const engine::ArgumentException&) {
        // A refused script names its line; that is the expected way out.
    }
    return 0;
}

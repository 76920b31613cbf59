// Tour scripts: any text either parses or is refused with ArgumentException, every number that
// parses is finite and within its range, and a parsed script runs against a target that does
// nothing (the run's own arithmetic on those numbers is checked by the sanitizers).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/tour/TourScript.h"

namespace {

class NullTarget final : public engine::ITourTarget {
public:
    void RunFrames(int frames) override {
        if (frames < 0) std::abort();
    }
    void PushPointer(int, engine::Vector2) override {}
    void PushBackKey() override {}
    void PushKey(const engine::InputEvent&) override {}
    void SetFocus(bool) override {}
    void TypeText(const std::string&) override {}
    bool Screenshot(const std::filesystem::path&) override { return true; }
    bool Dump(const std::filesystem::path&) override { return true; }
    std::optional<engine::Vector2> FindByName(const std::string&) override { return engine::Vector2{}; }
    bool AnyActiveTextShows(const std::string&) override { return true; }
    bool Open(const std::string&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const engine::TourScript script = engine::TourScript::Parse(text);
        for (const engine::TourCommand& c : script.Commands()) {
            if (!std::isfinite(c.Seconds) || c.Seconds < 0 || c.Seconds > engine::TourScript::MaxSeconds) std::abort();
            if (c.Count < 0 || c.Count > engine::TourScript::MaxFrames) std::abort();
            if (!std::isfinite(c.From.X) || !std::isfinite(c.From.Y) || !std::isfinite(c.To.X) ||
                !std::isfinite(c.To.Y))
                std::abort();
        }
        NullTarget target;
        std::string error;
        if (!script.Run(target, error)) std::abort();  // the null target fails no command
    } catch (const engine::ArgumentException&) {
        // A refused script names its line; that is the expected way out.
    }
    return 0;
}

#pragma once
// LoadingPercentsText: shows progress as a whole percentage ("50 %") in the text on the same
// object, rewriting the text only when the percentage changes.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace app {

class LoadingPercentsText : public engine::Component {
public:
    void Awake() override;
    // `value` 0..1; the percentage is value x 100, truncated.
    void UpdateProgress(float value);

private:
    engine::Ref<engine::Text> _text;
    std::int32_t _lastProgress = -1;
};

}  // namespace app

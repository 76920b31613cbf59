#pragma once
// SaveZoneFitter: anchors its rectangle to the screen's safe area, with the bottom edge raised
// by twice the height of the standard banner (2 x 50 pixels) so that the banner never covers it.

#include "engine/core/Component.h"

namespace app {

class SaveZoneFitter : public engine::Component {
public:
    // The height of the standard 320 x 50 banner.
    static constexpr float BannerHeight = 50;

    void Awake() override;
};

}  // namespace app

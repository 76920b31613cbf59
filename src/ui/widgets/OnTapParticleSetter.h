#pragma once
// OnTapParticleSetter: starts a tap particle where the primary pointer goes down, except while
// the time scale is 0 (a full-screen ad is up).
//
// The camera turns the pointer's screen position into a world point. The interface here is
// drawn straight onto the logical screen, so the camera is the screen-to-world conversion of the
// UI (y flipped) unless the scene gives another; the near-plane offset of a perspective camera
// has no counterpart on a flat screen.

#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace app {

class ParticlePool;

class OnTapParticleSetter : public engine::Component {
public:
    using Camera = std::function<engine::Vector2(engine::Vector2 screenPoint)>;

    explicit OnTapParticleSetter(engine::Ref<ParticlePool> pool, Camera cameraValue = {});

    void Update() override;

private:
    Camera camera;
    engine::Ref<ParticlePool> particlePool;
};

}  // namespace app

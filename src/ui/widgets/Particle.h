#pragma once
// Particle: one tap effect, cycling idle (inactive, in its pool) -> playing (active) -> idle
// when its particle system stops.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace app {

class Particle : public engine::Component {
public:
    // Raised after the object went inactive at the end of the effect.
    engine::Event<Particle&> OnParticleSystemStoppedEvent;

    // Moves the object to `position` (world space: y up, origin bottom-left), activates it and
    // starts the particle system there.
    void EnableOnPosition(engine::Vector2 position);

    void Awake() override;

private:
    void OnParticleSystemStopped();

    engine::Ref<engine::ParticleSystem> _particleSystem;
};

}  // namespace app

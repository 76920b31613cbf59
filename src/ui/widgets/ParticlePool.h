#pragma once
// ParticlePool: idle tap particles, made from a template under the pool's own object. It
// starts with startPoolSize of them and grows without limit when every one is playing; a
// particle comes back (inactive, at the end of the queue) when its effect stops.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "ui/widgets/Particle.h"

namespace app {

class ParticlePool : public engine::Component {
public:
    explicit ParticlePool(engine::Template<Particle> particleTemplateValue, int startPoolSizeValue = 5)
        : particleTemplate(std::move(particleTemplateValue)), startPoolSize(startPoolSizeValue) {}

    // The oldest idle particle, after making one more when none is idle.
    Particle& GetFreeParticle();

    void Awake() override;

    size_t IdleCount() const { return _pool.size(); }
    size_t MadeCount() const { return _made; }

private:
    void MakeParticle();
    void ReturnToPool(Particle& particle);

    engine::Template<Particle> particleTemplate;
    int startPoolSize;
    std::deque<engine::Ref<Particle>> _pool;
    size_t _made = 0;
};

}  // namespace app

/*
 * Keeps idle particles in a queue: GetFreeParticle takes from the front, and a particle's own stop
 * event puts it back at the end, so the borrower has nothing to return.
 */
#include "ui/widgets/ParticlePool.h"

#include "engine/core/GameObject.h"

namespace app {

void ParticlePool::Awake() {
    for (int i = 0; i < startPoolSize; ++i) MakeParticle();
}

void ParticlePool::MakeParticle() {
    if (!particleTemplate) return;
    Particle& particle = particleTemplate.Instantiate(&GetGameObject());
    ++_made;
    engine::Ref<ParticlePool> self(this);
    // Subscribed once, at creation; subscribing at each loan would queue the particle several
    // times per stop.
    particle.OnParticleSystemStoppedEvent.Subscribe([self](Particle& stopped) {
        if (self) self->ReturnToPool(stopped);
    });
    // A new particle enters the queue like a returned one, where GetFreeParticle then finds it.
    ReturnToPool(particle);
}

void ParticlePool::ReturnToPool(Particle& particle) {
    _pool.emplace_back(particle);
    particle.GetGameObject().SetActive(false);
}

Particle& ParticlePool::GetFreeParticle() {
    // Particles destroyed from outside are skipped.
    while (!_pool.empty() && !_pool.front()) _pool.pop_front();
    if (_pool.empty()) MakeParticle();
    while (!_pool.empty() && !_pool.front()) _pool.pop_front();
    Particle& particle = *_pool.front();
    _pool.pop_front();
    return particle;
}

}  // namespace app

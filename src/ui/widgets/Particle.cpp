/*
 * Plays one effect at a given point and reports its end: the particle system's stop event
 * deactivates the object and then raises OnParticleSystemStoppedEvent, through which an owner can
 * take the particle back.
 */
#include "ui/widgets/Particle.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/RectTransform.h"

namespace app {

void Particle::Awake() {
    _particleSystem = GetGameObject().GetComponent<engine::ParticleSystem>();
    if (!_particleSystem) return;
    engine::Ref<Particle> self(this);
    _particleSystem->OnStopped.Subscribe([self] {
        if (self) self->OnParticleSystemStopped();
    });
}

void Particle::EnableOnPosition(engine::Vector2 position) {
    if (auto* transform = engine::RectTransform::Find(GetGameObject())) transform->SetPosition(position);
    GetGameObject().SetActive(true);
    if (_particleSystem) {
        // The transform takes world coordinates, but the particle system is placed in screen
        // coordinates, hence the conversion.
        _particleSystem->SetPosition(engine::WorldToScreenPoint(position));
        _particleSystem->Play();
    }
}

void Particle::OnParticleSystemStopped() {
    GetGameObject().SetActive(false);
    OnParticleSystemStoppedEvent.Invoke(*this);
}

}  // namespace app

/*
 * Polls the event system every frame and, on a pointer press, takes a free particle from the pool
 * and plays it at the pressed point in world space.
 */
#include "ui/widgets/OnTapParticleSetter.h"

#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Geometry.h"
#include "ui/widgets/ParticlePool.h"

namespace app {

// An empty camera is replaced by the default conversion, so Update can call it unchecked.
OnTapParticleSetter::OnTapParticleSetter(engine::Ref<ParticlePool> pool, Camera cameraValue)
    : camera(cameraValue ? std::move(cameraValue)
                         : Camera([](engine::Vector2 p) { return engine::ScreenToWorldPoint(p); })),
      particlePool(pool) {}

void OnTapParticleSetter::Update() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || !events->PointerWentDownThisFrame()) return;
    if (engine::Runtime::Current().TimeScale() == 0) return;
    if (!particlePool) return;
    engine::Vector2 point = camera(events->LastPointerDownPosition());
    particlePool->GetFreeParticle().EnableOnPosition(point);
}

}  // namespace app

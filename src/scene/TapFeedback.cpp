/*
 * Builds the objects that answer a tap with a click and a burst of particles. Compose loads the
 * sound, then makes a root that carries the audio parts, with a particle pool and the setter that
 * refers to it as children. The pool is given ParticleTemplate, which puts the values of
 * BurstSettings on each particle it builds.
 */
#include "scene/TapFeedback.h"

#include <exception>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scene/Theme.h"
#include "ui/widgets/OnTapParticleSetter.h"
#include "ui/widgets/Particle.h"
#include "ui/widgets/ParticlePool.h"
#include "ui/widgets/SoundPlayerOnTap.h"

namespace app {

engine::ParticleSettings TapFeedback::BurstSettings() {
    engine::ParticleSettings burst;
    burst.Count = 10;
    burst.Lifetime = 0.38f;
    burst.LifetimeJitter = 0.2f;
    burst.SpeedMin = 260;
    burst.SpeedMax = 620;
    burst.Drag = 6;
    burst.Gravity = 0;
    burst.StartSize = 22;
    burst.EndSize = 4;
    burst.StartColor = theme::Primary.WithAlpha(0.85f);
    // The end colour has zero alpha, so the dots fade out while turning to the lighter green
    // instead of vanishing at full strength.
    burst.EndColor = theme::Grass.WithAlpha(0);
    burst.Shape = engine::ParticleShape::Circle;
    // A tap on a paused screen gives no particles at all; those already flying finish.
    burst.UnscaledTime = true;
    return burst;
}

engine::Template<Particle> TapFeedback::ParticleTemplate() {
    return engine::Template<Particle>([](engine::GameObject* parent) -> Particle& {
        auto& object = engine::RectTransform::Create("TapParticle", parent).GetGameObject();
        object.AddComponent<engine::ParticleSystem>().SetSettings(BurstSettings());
        return object.AddComponent<Particle>();
    });
}

engine::GameObject& TapFeedback::Compose(const std::filesystem::path& packagedAssets) {
    std::shared_ptr<engine::AudioClip> click;
    // A failed load leaves `click` null, and the player below is still added with that null clip,
    // so the object tree has the same shape either way.
    try {
        click = engine::AudioClip::Load(packagedAssets / SoundKey);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The tap sound is not available: ") + e.what());
    }
    auto& root = engine::GameObject::Create("TapFeedback");
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<SoundPlayerOnTap>(std::move(click));

    // The pool has to exist before the setter, which takes a reference to it.
    auto& pool = engine::GameObject::Create("TapParticlePool", &root).AddComponent<ParticlePool>(ParticleTemplate(), 5);
    engine::GameObject::Create("TapParticleSetter", &root)
        .AddComponent<OnTapParticleSetter>(engine::Ref<ParticlePool>(pool));
    return root;
}

}  // namespace app

#pragma once
// TapFeedback: what every tap on the screen gives back, wherever it lands: the synthesized click
// (sounds/tap.wav among the packaged assets, played through the engine's audio and so silenced
// by the mute state) and a small burst of particles at the tapped point. Composed once with the
// scene; making it applies the stored mute state and writes "IsMute" at a first start.
//
//   TapFeedback            AudioSource, SoundPlayerOnTap
//     TapParticlePool      ParticlePool of TapParticle (ParticleSystem, Particle)
//     TapParticleSetter    OnTapParticleSetter

#include <filesystem>

#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
class GameObject;
}

namespace app {

class Particle;

struct TapFeedback {
    // Where the click lies among the packaged assets.
    static constexpr const char* SoundKey = "sounds/tap.wav";

    // The burst of one tap: a few green dots that spring out and fade within 0.4 s.
    static engine::ParticleSettings BurstSettings();
    static engine::Template<Particle> ParticleTemplate();

    // Builds the feedback objects at the top of the scene. A missing or undecodable sound is
    // logged as a warning; the taps then give particles only.
    static engine::GameObject& Compose(const std::filesystem::path& packagedAssets);
};

}  // namespace app

#pragma once
// ParticleSystem: a burst of small fading squares or circles thrown out from a point on the
// logical screen, drawn above every canvas.
//
// Play() emits one burst at Position(); the particles fly, slow down, fall with gravity, shrink
// and fade over their lifetime, and when the last one is gone the system has stopped and
// OnStopped is raised (once per Play, main thread). Deactivating or disabling the system clears
// its particles without raising OnStopped. Particles advance by scaled time, like tweens, so a
// time scale of 0 freezes them, unless the settings ask for unscaled time. A burst made during
// a frame is drawn in that frame at its starting point and first moves in the next one.
//
// Drawing: every live system draws into one overlay draw list (DrawList::AddOverlay), refilled
// in the Render phase by a hook the first system installs; overlays come after the UI's frame
// list, so the order of the Render hooks does not matter.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/Random.h"

namespace engine {

enum class ParticleShape { Square, Circle };

struct ParticleSettings {
    int Count = 14;                // particles per burst
    float Lifetime = 0.6f;         // seconds
    float LifetimeJitter = 0.25f;  // each particle lives Lifetime * (1 +- jitter)
    float SpeedMin = 250;          // logical pixels per second
    float SpeedMax = 700;
    float Drag = 3;        // per second: velocity *= exp(-Drag * dt)
    float Gravity = 900;   // logical pixels per second squared, down
    float StartSize = 22;  // logical pixels (square side or circle diameter)
    float EndSize = 6;
    Color StartColor = Color::White();
    Color EndColor = Color::White().WithAlpha(0);
    ParticleShape Shape = ParticleShape::Circle;
    bool UnscaledTime = false;
};

class ParticleSystem : public Component {
public:
    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    void SetSettings(const ParticleSettings& settings) { _settings = settings; }

    // Where the next burst starts: logical screen pixels.
    Vector2 Position() const { return _position; }
    void SetPosition(Vector2 position) { _position = position; }
    // Makes the bursts repeatable (tests); otherwise they differ every run.
    void SetSeed(uint64_t seed) { _random.Seed(seed); }

    // Emits a burst (adding to any still flying). Nothing happens while inactive.
    void Play();
    // Clears the particles at once and raises OnStopped if it was playing.
    void Stop();
    bool IsPlaying() const { return !_particles.empty(); }
    size_t AliveCount() const { return _particles.size(); }

    Event<> OnStopped;

    void OnEnable() override;
    void OnDisable() override;

    struct Particle {
        Vector2 Position, Velocity;
        float Age = 0, Lifetime = 1;
        uint64_t BornFrame = 0;
    };
    const std::vector<Particle>& Particles() const { return _particles; }

private:
    friend class ParticleRenderer;
    // Advances the particles; returns true when the last one just died.
    bool Simulate(double scaledDelta, double unscaledDelta, uint64_t frame);

    ParticleSettings _settings;
    Vector2 _position;
    RandomSource _random;
    std::vector<Particle> _particles;
};

}  // namespace engine

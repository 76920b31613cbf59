/*
 * Throws out bursts of short-lived particles, moves them and draws them. A ParticleSystem owns its
 * particles and settings; the single ParticleRenderer lists the enabled systems and, in its Render
 * hook, first simulates them, raising OnStopped where the last particle died, then draws what is
 * left into one shared overlay. Enabling or playing a system registers it, and disabling removes
 * it.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/Guard.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Simulates and draws every enabled particle system of the current runtime from one
// Render-phase hook. Installed by the first system enabled in a runtime; the hook's function
// owns a token, so a new runtime is noticed (the token expired with the old runtime's hooks).
class ParticleRenderer {
public:
    static ParticleRenderer& Instance() {
        static ParticleRenderer* renderer = new ParticleRenderer();  // its overlay stays registered
        return *renderer;
    }

    // Adding a listed system again changes nothing, which Play relies on. EnsureInstalled has to
    // come first: on a new runtime it empties _systems and would drop a system pushed before it.
    void Add(ParticleSystem& system) {
        EnsureInstalled();
        if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) _systems.push_back(&system);
    }
    void Remove(ParticleSystem& system) { std::erase(_systems, &system); }

private:
    ParticleRenderer() { DrawList::AddOverlay(&_overlay); }

    void EnsureInstalled() {
        // Without a runtime the system is listed but no hook exists; the first installation clears
        // that list, and Play puts the system back.
        if (!Runtime::HasCurrent() || !_token.expired()) return;
        _systems.clear();
        _overlay.Clear();
        auto token = std::make_shared<char>(0);
        _token = token;
        Runtime::Current().AddPhaseHook(FramePhase::Render, [this, token] { Frame(); });
    }

    void Frame() {
        Runtime& runtime = Runtime::Current();
        _overlay.Clear();
        // A snapshot by Ref: an OnStopped handler may deactivate or destroy systems.
        std::vector<Ref<ParticleSystem>> systems(_systems.begin(), _systems.end());
        for (auto& ref : systems) {
            if (!ref) continue;
            bool stopped = ref->Simulate(runtime.ScaledDeltaTime(), runtime.DeltaTime(), runtime.FrameCount());
            if (stopped) RunGuarded("particle system stopped", [&] { ref->OnStopped.Invoke(); });
        }
        // A second pass, after all the handlers: a burst that OnStopped starts on a listed system
        // is drawn in this same frame, and a system that a handler disabled is left out.
        for (auto& ref : systems)
            if (ref && ref->IsActiveAndEnabled()) Draw(*ref);
        // Particles in flight need the next frame.
        if (!_overlay.Empty()) runtime.RequestFrame();
    }

    void Draw(const ParticleSystem& system) {
        const ParticleSettings& s = system.Settings();
        for (const auto& p : system.Particles()) {
            // Runs from 0 at birth to 1 at death and blends size and colour linearly: halfway,
            // sizes 22 and 6 give 14. The test on Lifetime avoids dividing by zero.
            float t = p.Lifetime > 0 ? std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f) : 1.0f;
            float size = s.StartSize + (s.EndSize - s.StartSize) * t;
            Color c{s.StartColor.R + (s.EndColor.R - s.StartColor.R) * t,
                    s.StartColor.G + (s.EndColor.G - s.StartColor.G) * t,
                    s.StartColor.B + (s.EndColor.B - s.StartColor.B) * t,
                    s.StartColor.A + (s.EndColor.A - s.StartColor.A) * t};
            ScreenRect rect{p.Position.X - size / 2, p.Position.Y - size / 2, size, size};
            if (s.Shape == ParticleShape::Square)
                _overlay.Fill(rect, c);
            else
                _overlay.Image(Disc(), rect, c);
        }
    }

    // A white disc with a soft one-pixel rim, shared by every circle.
    const std::shared_ptr<Texture>& Disc() {
        if (!_disc) {
            constexpr int N = 64;
            std::vector<uint8_t> pixels(N * N * 4, 255);
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // Distances are taken from pixel centres, hence the 0.5. A centre lying
                    // exactly on the radius of 32 has an edge of 0 and gets alpha 127; the
                    // corners, about 44.5 away, get 0.
                    float dx = x + 0.5f - N / 2.0f, dy = y + 0.5f - N / 2.0f;
                    float edge = N / 2.0f - std::sqrt(dx * dx + dy * dy);
                    pixels[(y * N + x) * 4 + 3] = static_cast<uint8_t>(std::clamp(edge + 0.5f, 0.0f, 1.0f) * 255);
                }
            _disc = std::make_shared<Texture>(N, N, std::move(pixels));
        }
        return _disc;
    }

    std::vector<ParticleSystem*> _systems;
    DrawList _overlay;
    std::shared_ptr<Texture> _disc;
    // Weak on purpose: the hook's lambda holds the owning pointer, and a second owner here would
    // keep the token from ever expiring.
    std::weak_ptr<char> _token;
};

void ParticleSystem::OnEnable() { ParticleRenderer::Instance().Add(*this); }

void ParticleSystem::OnDisable() {
    // Cleared directly, since Stop would raise OnStopped.
    _particles.clear();
    ParticleRenderer::Instance().Remove(*this);
}

void ParticleSystem::Play() {
    if (!IsActiveAndEnabled()) return;
    ParticleRenderer::Instance().Add(*this);  // a system enabled before the runtime existed
    uint64_t frame = Runtime::HasCurrent() ? Runtime::Current().FrameCount() : 0;
    for (int i = 0; i < _settings.Count; ++i) {
        // Each particle takes its random values in the order angle, speed, life; another order
        // would change the burst a given seed produces.
        float angle = _random.Value() * 2 * std::numbers::pi_v<float>;
        float speed = _settings.SpeedMin + (_settings.SpeedMax - _settings.SpeedMin) * _random.Value();
        // Random values from 0 to 1 map to -1 to 1, so a Lifetime of 0.6 with jitter 0.25 gives
        // 0.45 to 0.75 seconds. The floor of 0.01 below keeps a jitter above 1 from making a life
        // zero or negative.
        float life = _settings.Lifetime * (1 + _settings.LifetimeJitter * (2 * _random.Value() - 1));
        _particles.push_back(
            {_position, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, std::max(0.01f, life), frame});
    }
}

void ParticleSystem::Stop() {
    // Read before the clearing, which makes IsPlaying false. The event comes last, so a handler
    // may call Play without losing its new burst.
    bool was = IsPlaying();
    _particles.clear();
    if (was) RunGuarded("particle system stopped", [&] { OnStopped.Invoke(); });
}

bool ParticleSystem::Simulate(double scaledDelta, double unscaledDelta, uint64_t frame) {
    // An idle system returns false, so OnStopped is not raised again on later frames.
    if (_particles.empty()) return false;
    float dt = static_cast<float>(_settings.UnscaledTime ? unscaledDelta : scaledDelta);
    // The exponential makes drag independent of the frame rate: with Drag 3, one step of 0.1 s or
    // two of 0.05 s both leave about 74% of the speed.
    float damping = std::exp(-_settings.Drag * dt);
    for (auto& p : _particles) {
        // A burst made in frame 10 is skipped in frame 10 and first ages and moves in frame 11.
        if (p.BornFrame >= frame) continue;
        p.Age += dt;
        p.Velocity = p.Velocity * damping;
        p.Velocity.Y += _settings.Gravity * dt;
        p.Position = p.Position + p.Velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    // The list was not empty on entry, so being empty now means the last particle died in this
    // step.
    return _particles.empty();
}

}  // namespace engine

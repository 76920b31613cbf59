/*
 * Plays a ParticleSystem component inside a test Runtime and checks its life, its pauses and the
 * pixels it leaves. Play starts the burst at once and Rt().Step moves it on, so a test picks the
 * moment it looks at. The seed is fixed and the lifetime has no jitter, so the particles end
 * together at 0.5 seconds.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/HeadlessRenderer.h"
#include "test/support/RuntimeFixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public test::RuntimeFixture {
protected:
    ParticleSystem& Make() {
        auto& system = GameObject::Create("particles").AddComponent<ParticleSystem>();
        system.SetSeed(7);
        system.Settings().Lifetime = 0.5f;
        system.Settings().LifetimeJitter = 0;
        return system;
    }
};

TEST_F(ParticleSystemTest, ABurstFliesOutFadesAndStopsOnce) {
    ParticleSystem& system = Make();
    int stopped = 0;
    system.OnStopped.Subscribe([&] { ++stopped; });
    system.SetPosition({540, 960});
    system.Play();
    EXPECT_EQ(system.AliveCount(), 14u);
    Rt().Step(0.25);
    float spread = 0;
    // Keeps the largest sideways distance from the starting x of 540.
    for (const auto& p : system.Particles()) spread = std::max(spread, std::abs(p.Position.X - 540));
    EXPECT_GT(spread, 20) << "they moved away from the point";
    EXPECT_EQ(stopped, 0);
    // 0.25 + 0.3 = 0.55 seconds, just past the lifetime.
    Rt().Step(0.3);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(stopped, 1);
    Rt().Step(0.3);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesThemAndDeactivationClearsThemSilently) {
    ParticleSystem& system = Make();
    int stopped = 0;
    system.OnStopped.Subscribe([&] { ++stopped; });
    system.Play();
    Rt().SetTimeScale(0);
    // A full second is twice the lifetime, but at time scale 0 the particles don't age.
    Rt().Step(1);
    EXPECT_TRUE(system.IsPlaying());
    Rt().SetTimeScale(1);
    system.GetGameObject().SetActive(false);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    EXPECT_FALSE(system.IsPlaying()) << "an inactive system does not play";
    Rt().Step(1);
    EXPECT_EQ(stopped, 0);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAboveTheFrameAtTheirPoint) {
    ParticleSystem& system = Make();
    system.Settings().Shape = ParticleShape::Square;
    system.Settings().StartColor = Color::FromRgba8(255, 0, 0);
    // Without speed or gravity the squares stay on their point, so the pixel there can be checked.
    system.Settings().SpeedMin = system.Settings().SpeedMax = 0;
    system.Settings().Gravity = 0;
    system.SetPosition({300, 400});
    system.Play();
    Rt().Step(0.01);

    DrawList frame;
    frame.SetBackground(Color::Black());
    frame.Fill({0, 0, 1080, 1920}, Color::FromRgba8(0, 0, 255));
    auto layers = DrawList::FrameLayers();
    // Replaces the frame's own list, the lowest layer, and keeps the layers above it, where the
    // particles are drawn.
    layers[0] = &frame;
    HeadlessRenderer renderer;
    renderer.RenderLayers(layers);
    Color at = renderer.PixelAt(300, 400);
    EXPECT_GT(at.R, 0.9f);
    EXPECT_LT(at.B, 0.1f);
    EXPECT_EQ(renderer.PixelAt(340, 400), Color::FromRgba8(0, 0, 255));

    system.Stop();
    Rt().Step(0.01);
    // The same layers are drawn again, so blue here shows that Stop emptied the particles' layer.
    renderer.RenderLayers(layers);
    EXPECT_EQ(renderer.PixelAt(300, 400), Color::FromRgba8(0, 0, 255));
}

}  // namespace
}  // namespace engine

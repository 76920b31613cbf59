/*
 * Checks the app's mute state and its tap feedback through what they leave in the engine: the
 * volume, the play count, the preference store and the input queue. MuteTest gives a test its own
 * store and mute state, changes the state through AudioMuteChanger or a toggle, and then looks at
 * the IsMute key and the widgets that listen. TapFeedbackTest adds a sound player and a particle
 * pool; a tap goes into the queue and one frame is stepped before the results are read. The last
 * test sends taps through the scene that TapFeedback::Compose builds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvents.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "scene/TapFeedback.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/ScopedPreferenceStore.h"
#include "test/support/TempDir.h"
#include "ui/widgets/AudioMuteChanger.h"
#include "ui/widgets/AudioToggleButton.h"
#include "ui/widgets/OnAudioMuteSpriteChanger.h"
#include "ui/widgets/OnTapParticleSetter.h"
#include "ui/widgets/ParticlePool.h"
#include "ui/widgets/SoundPlayerOnTap.h"

namespace app {
namespace {

// A fresh app start: an empty preference store and no mute state made yet.
class MuteTest : public test::RuntimeFixture {
protected:
    // The runtime goes first because store and muteState are destroyed after this body, so
    // whatever the runtime tears down can still reach them. The volume is shared by the whole
    // process and a muted test leaves it at 0, so it is put back to 1 for the next test.
    ~MuteTest() override {
        runtime.reset();
        engine::Audio::SetVolume(1);
    }
    // A new start of the app: installing null makes the state again from the store at its next use.
    static void Restart() { AudioMuteChanger::Slot().Set(nullptr); }

    // Declared before muteState, so it is made first and destroyed last: the mute state reads and
    // writes this store and must not outlive it.
    test::ScopedPreferenceStore store;
    engine::ScopedService<AudioMuteChanger> muteState{AudioMuteChanger::Slot()};
};

TEST_F(MuteTest, TheFirstUseAppliesTheStoredStateAndWritesTheKey) {
    struct Case {
        const char* name;
        std::optional<engine::PreferenceValue> stored;
        bool muted;
    } cases[] = {
        {"first run: no key", std::nullopt, false},
        {"stored 1", 1, true},
        {"stored 0", 0, false},
        {"any other number is not muted", 2, false},
        {"a string is not muted", std::string("1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first use writes the key, so without this the first-run case would only be a first
        // run as long as it stays at the top of the table.
        engine::Preferences::Store()->DeleteAll();
        if (c.stored) {
            // get_if gives null when the variant holds a string. The string "1" therefore goes in
            // through SetString and tests the type as well as the value.
            if (auto* n = std::get_if<int>(&*c.stored))
                engine::Preferences::SetInt("IsMute", *n);
            else
                engine::Preferences::SetString("IsMute", std::get<std::string>(*c.stored));
        }
        // 0.5 is neither of the expected volumes, so a 0 or a 1 afterwards can only come from the
        // new state being applied.
        engine::Audio::SetVolume(0.5f);
        Restart();
        EXPECT_EQ(AudioMuteChanger::Instance().IsMute(), c.muted);
        EXPECT_EQ(engine::Audio::Volume(), c.muted ? 0 : 1);
        // The default of -1 tells a missing key from a stored 0. A stored 2, for example, must
        // have been rewritten to 0 by now.
        EXPECT_EQ(engine::Preferences::GetInt("IsMute", -1), c.muted ? 1 : 0) << "the key exists after the first use";
    }
}

TEST_F(MuteTest, EverySetStoresTheStateAndRaisesTheEvent) {
    AudioMuteChanger& mute = AudioMuteChanger::Instance();
    std::vector<bool> raised;
    // The listener writes to a local vector by reference, so it is unsubscribed below before later
    // changes are made.
    auto handle = mute.OnVolumeChange.Subscribe([&](bool isMute) { raised.push_back(isMute); });
    mute.SetIsMute(true);
    EXPECT_TRUE(mute.IsMute());
    EXPECT_EQ(engine::Preferences::GetInt("IsMute"), 1);
    // Setting the same value again still raises the event, which is why the expected list has two
    // trues before the false.
    mute.SetIsMute(true);
    mute.SetIsMute(false);
    EXPECT_FALSE(mute.IsMute());
    EXPECT_EQ(engine::Preferences::GetInt("IsMute"), 0);
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
    mute.OnVolumeChange.Unsubscribe(handle);

    mute.SetIsMute(true);
    Restart();  // the next start reads it back
    engine::Audio::SetVolume(1);
    // Instance() is asked again instead of using the reference from the top of the test, because
    // Restart dropped the state that it refers to.
    EXPECT_TRUE(AudioMuteChanger::Instance().IsMute());
}

TEST_F(MuteTest, EveryMuteIconFollowsTheState) {
    auto on = engine::Sprite::Create(engine::Texture::Solid(1, 1, 0xffffffff), "volumeOn");
    auto off = engine::Sprite::Create(engine::Texture::Solid(1, 1, 0x000000ff), "volumeOff");
    // Stored before the icons exist: they must pick the muted sprite when they start, with no call
    // to SetIsMute to tell them.
    engine::Preferences::SetInt("IsMute", 1);
    std::vector<engine::Image*> images;
    for (int i = 0; i < 2; ++i) {
        auto& icon = engine::RectTransform::Create("MuteIcon" + std::to_string(i));
        images.push_back(&icon.GetGameObject().AddComponent<engine::Image>());
        icon.GetGameObject().AddComponent<OnAudioMuteSpriteChanger>(on, off);
    }
    Rt().Step(0.016);  // they start
    for (auto* image : images) EXPECT_EQ(image->GetSprite(), off);
    AudioMuteChanger::Instance().SetIsMute(false);
    for (auto* image : images) EXPECT_EQ(image->GetSprite(), on);

    engine::GameObject::Destroy(images[0]->GetGameObject());
    // Destroying is followed by a frame, so the icon has ended its subscription before the next
    // change is raised.
    Rt().Step(0.016);
    AudioMuteChanger::Instance().SetIsMute(true);  // a destroyed icon is no longer called
    EXPECT_EQ(images[1]->GetSprite(), off);
    EXPECT_EQ(AudioMuteChanger::Instance().OnVolumeChange.ListenerCount(), 1u);
}

TEST_F(MuteTest, SwitchingOneMuteToggleUpdatesEveryOtherToggleAndIcon) {
    auto on = engine::Sprite::Create(engine::Texture::Solid(1, 1, 0xffffffff), "volumeOn");
    auto off = engine::Sprite::Create(engine::Texture::Solid(1, 1, 0x000000ff), "volumeOff");
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto& object = engine::RectTransform::Create("AudioToggleButton" + std::to_string(i)).GetGameObject();
        toggles.push_back(&object.AddComponent<engine::Toggle>());
        object.AddComponent<AudioToggleButton>();
    }
    auto& icon = engine::RectTransform::Create("MuteIcon").GetGameObject();
    auto& image = icon.AddComponent<engine::Image>();
    icon.AddComponent<OnAudioMuteSpriteChanger>(on, off);
    Rt().Step(0.016);
    for (auto* toggle : toggles) EXPECT_FALSE(toggle->IsOn());

    // Only one toggle is switched. The other two, the icon, the stored key and the mute state must
    // follow through the shared event.
    toggles[1]->SetIsOn(true);  // what a click on it does
    for (auto* toggle : toggles) EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(image.GetSprite(), off);
    EXPECT_TRUE(AudioMuteChanger::Instance().IsMute());
    EXPECT_EQ(engine::Preferences::GetInt("IsMute"), 1);

    // From here on toggles[0] points to a destroyed object, so the checks below use the remaining
    // two.
    engine::GameObject::Destroy(toggles[0]->GetGameObject());
    Rt().Step(0.016);
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(image.GetSprite(), on);
    EXPECT_EQ(engine::Audio::Volume(), 1);
}

// A mono 16-bit WAV file of a short click.
std::string ClickWav() {
    // 2205 samples of two bytes each, which is 0.1 seconds at 22050 samples per second.
    std::string data(2 * 2205, '\0');
    // Only the high byte of each little-endian sample is set, which gives a square wave: ten
    // samples of 0x2000 (8192), then ten of 0xe000 (-8192). A period of 20 samples is about 1100
    // Hz.
    for (size_t i = 0; i < data.size(); i += 2) data[i + 1] = static_cast<char>((i / 2) % 20 < 10 ? 0x20 : 0xe0);
    // WAV numbers are little-endian, so the low byte comes first: 22050 is 0x5622 and is written
    // as 22 56.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts what follows that field: 36 header bytes plus 4410 data bytes make
    // 4446. The byte rate of 44100 is 22050 samples times 2 bytes, and must change together with
    // the rate or the sample width.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(22050) + u32(44100) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

// The scene of the tap feedback: a sound player and a particle setter with a pool of five
// particles whose effects last two seconds.
class TapFeedbackTest : public MuteTest {
protected:
    TapFeedbackTest() {
        engine::UISystem::Install(Rt());
        // The input queue is one for the whole process. Emptying it keeps a pointer event left by
        // an earlier test from counting as a tap here.
        engine::InputQueue::Instance().TakeAll();
        auto clip = engine::AudioClip::Load(dir.Write("tap.wav", ClickWav()));
        auto& sound = engine::GameObject::Create("SoundPlayerOnTap");
        sound.AddComponent<engine::AudioSource>();
        sound.AddComponent<SoundPlayerOnTap>(clip);

        engine::Template<Particle> particleTemplate([](engine::GameObject* parent) -> Particle& {
            auto& object = engine::RectTransform::Create("Particle", parent).GetGameObject();
            auto& system = object.AddComponent<engine::ParticleSystem>();
            // A fixed lifetime without jitter lets a test say exactly when an effect is over.
            system.Settings().Lifetime = 2;
            system.Settings().LifetimeJitter = 0;
            return object.AddComponent<Particle>();
        });
        pool = &engine::GameObject::Create("ParticlePool").AddComponent<ParticlePool>(particleTemplate, 5);
        engine::GameObject::Create("OnTapParticleSetter")
            .AddComponent<OnTapParticleSetter>(engine::Ref<ParticlePool>(pool));
    }

    // Press and release are both queued before the single step, so one call is a complete tap
    // handled within one frame.
    void Tap(engine::Vector2 at) {
        engine::InputQueue::Instance().Push(engine::PointerDown{at, 0});
        engine::InputQueue::Instance().Push(engine::PointerUp{at, 0});
        Rt().Step(1.0 / 60);
    }
    std::vector<engine::ParticleSystem*> Playing() {
        std::vector<engine::ParticleSystem*> playing;
        // Searches below the pool's own object, so it finds the particles only while they stay
        // children of the pool.
        for (auto* system : pool->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>())
            if (system->IsPlaying()) playing.push_back(system);
        return playing;
    }

    test::TempDir dir;
    ParticlePool* pool = nullptr;
};

TEST_F(TapFeedbackTest, ATapPlaysTheSoundAndStartsAParticleAtThePoint) {
    EXPECT_EQ(pool->MadeCount(), 5u);
    EXPECT_EQ(pool->IdleCount(), 5u);
    // The count runs on across tests, so the difference is checked and not the total.
    uint64_t plays = engine::Audio::PlayCount();
    Tap({300, 500});
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 1);
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->Position(), (engine::Vector2{300, 500}));
    EXPECT_EQ(pool->IdleCount(), 4u);

    // 2.1 seconds is just past the two-second lifetime. The pointer in playing stays usable
    // because the pool keeps the particle and only makes it inactive.
    Rt().RunFor(2.1);  // the effect ends: the particle goes back, inactive
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(pool->IdleCount(), 5u);
    EXPECT_FALSE(playing[0]->GetGameObject().ActiveSelf());
}

TEST_F(TapFeedbackTest, SixQuickTapsMakeASixthParticle) {
    // Six taps take six frames, 0.1 seconds in all, so no effect has ended and the pool of five
    // has nothing to hand out for the sixth.
    for (int i = 0; i < 6; ++i) Tap({100.0f * (i + 1), 300});
    EXPECT_EQ(pool->MadeCount(), 6u);
    EXPECT_EQ(Playing().size(), 6u);
    EXPECT_EQ(pool->IdleCount(), 0u);
}

TEST_F(TapFeedbackTest, WhileTheTimeScaleIsZeroATapSoundsButSpawnsNothing) {
    Rt().SetTimeScale(0);
    uint64_t plays = engine::Audio::PlayCount();
    Tap({540, 960});
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 1);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(pool->IdleCount(), 5u);
}

TEST_F(TapFeedbackTest, TheSoundPlayerAppliesTheStoredMuteState) {
    // Made again under a store that says muted: the volume is 0 from the first tap on.
    Restart();
    // Written after Restart but before the next use: the state reads the store only when the new
    // player first asks for it.
    engine::Preferences::SetInt("IsMute", 1);
    engine::Audio::SetVolume(1);
    auto clip = engine::AudioClip::Load(dir.Write("again.wav", ClickWav()));
    auto& other = engine::GameObject::Create("AnotherSoundPlayer");
    other.AddComponent<engine::AudioSource>();
    // No frame is stepped before the check, so adding the component must be enough to apply the
    // mute state.
    other.AddComponent<SoundPlayerOnTap>(clip);
    EXPECT_EQ(engine::Audio::Volume(), 0);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The feedback as the app composes it: the click the build synthesized, played on every tap,
// particles at the tapped point, and the mute state applied and stored at a first start.
TEST_F(MuteTest, TheSceneGivesEveryTapTheSynthesizedClickAndParticles) {
    engine::UISystem::Install(Rt());
    engine::InputQueue::Instance().TakeAll();
    // Without this the check after Compose could pass on a key that was there before.
    ASSERT_FALSE(engine::Preferences::HasKey("IsMute"));
    engine::GameObject& feedback = TapFeedback::Compose(BUILT_ASSETS_DIR);
    EXPECT_EQ(engine::Preferences::GetInt("IsMute", -1), 0) << "written at a first start";
    EXPECT_TRUE(log.Entries(engine::LogLevel::Warning).empty()) << "the build packaged the click";

    auto clip = engine::AudioClip::Load(std::filesystem::path(BUILT_ASSETS_DIR) / TapFeedback::SoundKey);
    EXPECT_GT(clip->LengthSeconds(), 0.02);
    EXPECT_LT(clip->LengthSeconds(), 0.1) << "a click, not a tone";

    const auto tap = [&](engine::Vector2 at) {
        engine::InputQueue::Instance().Push(engine::PointerDown{at, 0});
        engine::InputQueue::Instance().Push(engine::PointerUp{at, 0});
        Rt().Step(1.0 / 60);
    };
    uint64_t plays = engine::Audio::PlayCount();
    tap({200, 400});
    EXPECT_EQ(engine::Audio::PlayCount(), plays + 1);
    size_t playing = 0;
    // IsPlaying adds 0 or 1 for each particle system, so the sum is the number of running effects.
    for (auto* system : feedback.GetComponentsInChildren<engine::ParticleSystem>()) playing += system->IsPlaying();
    EXPECT_EQ(playing, 1u);

    // The mute switch silences the click: the plays go on at volume 0.
    AudioMuteChanger::Instance().SetIsMute(true);
    tap({200, 400});
    EXPECT_EQ(engine::Audio::Volume(), 0.0f);
    EXPECT_EQ(engine::Preferences::GetInt("IsMute"), 1);
}

}  // namespace
}  // namespace app

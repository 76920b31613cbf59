/*
 * Checks the audio layer against SDL's dummy driver, so that clips are decoded and channels filled
 * without a sound card. The tests synthesize WAV bytes, write them into the fixture's temporary
 * folder and load them from there as a game would. Volume, play count, one-shot event and open
 * device belong to the process rather than to a test, so what a test changes there is put back
 * before the next one runs.
 */
#include "engine/audio/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "test/support/RuntimeFixture.h"
#include "test/support/TempDir.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV file of a 440 Hz tone.
std::string ToneWav(double seconds, int rate = 22050) {
    // The cast drops a fraction of a sample: 0.25 s at 22050 Hz is 5512.5, so 5512 samples or
    // 11024 bytes, which is why the length is compared with a tolerance.
    int samples = static_cast<int>(seconds * rate);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        auto s = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
        // WAV stores samples with the low byte first.
        data.push_back(static_cast<char>(s & 0xff));
        data.push_back(static_cast<char>((s >> 8) & 0xff));
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 8 + 16 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples.
    return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
           u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) + data;
}

class AudioTest : public test::RuntimeFixture {
protected:
    ~AudioTest() override { Audio::SetVolume(1); }
    test::TempDir dir;
};

TEST_F(AudioTest, TheDummyDeviceOpensAndClipsDecode) {
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    ASSERT_TRUE(Audio::EnsureOpen());
    auto clip = AudioClip::Load(dir.Write("tap.wav", ToneWav(0.25)));
    EXPECT_TRUE(clip->IsAudible());
    EXPECT_NEAR(clip->LengthSeconds(), 0.25, 0.01);

    EXPECT_THROW(AudioClip::Load(dir.Path() / "missing.wav"), FileNotFoundException);
    EXPECT_THROW(AudioClip::Load(dir.Write("noise.wav", "not a sound at all")), ArgumentException);
}

TEST_F(AudioTest, TheGlobalVolumeIsClampedAndReachesTheMixer) {
    ASSERT_TRUE(Audio::EnsureOpen());
    struct Case {
        float set, expected;
        int mixer;
    } cases[] = {{0, 0, 0}, {0.5f, 0.5f, 64}, {1, 1, MIX_MAX_VOLUME}, {-3, 0, 0}, {7, 1, MIX_MAX_VOLUME}};
    // The mixer's scale ends at 128, so 0.5 becomes 64. Passing -1 to Mix_MasterVolume only reads
    // the value.
    for (const auto& c : cases) {
        Audio::SetVolume(c.set);
        EXPECT_EQ(Audio::Volume(), c.expected) << c.set;
        EXPECT_EQ(Mix_MasterVolume(-1), c.mixer) << c.set;
    }
}

TEST_F(AudioTest, OneShotsOverlapAndAreAnnounced) {
    auto clip = AudioClip::Load(dir.Write("tap.wav", ToneWav(1)));
    AudioSource& source = GameObject::Create("sound").AddComponent<AudioSource>();
    int announced = 0;
    auto handle = Audio::OnPlayOneShot().Subscribe([&](const AudioClip& played) {
        EXPECT_EQ(&played, clip.get());
        ++announced;
    });
    uint64_t before = Audio::PlayCount();
    // The one-second tone keeps the early sounds playing while the later ones start, so 20 plays
    // meet 16 channels and 4 sounds are cut.
    for (int i = 0; i < 20; ++i) source.PlayOneShot(*clip);  // more than there are channels
    EXPECT_EQ(Audio::PlayCount() - before, 20u);
    EXPECT_EQ(announced, 20);
    EXPECT_EQ(Mix_Playing(-1), 16) << "every channel busy, the oldest sounds cut";
    // The handler refers to locals of this test and must not outlive them.
    Audio::OnPlayOneShot().Unsubscribe(handle);
    Mix_HaltChannel(-1);
}

TEST_F(AudioTest, WithoutADeviceEverythingStillWorksSilently) {
    Audio::Close();
    // Copied into a string, because setenv may invalidate the pointer getenv returned.
    std::string previous = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::EnsureOpen());
    auto clip = AudioClip::Load(dir.Write("tap.wav", ToneWav(0.1)));
    EXPECT_FALSE(clip->IsAudible());
    uint64_t before = Audio::PlayCount();
    Audio::PlayOneShot(*clip);
    EXPECT_EQ(Audio::PlayCount(), before + 1);
    Audio::SetVolume(0);
    EXPECT_EQ(Audio::Volume(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sounds are silent"));

    // The driver is restored before closing, so that the next open picks the dummy device again.
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    Audio::Close();
    EXPECT_TRUE(Audio::EnsureOpen());
}

}  // namespace
}  // namespace engine

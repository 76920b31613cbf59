#pragma once
// Audio: the global volume and one-shot sounds, on SDL_mixer.
//
// The device opens on first need (loading or playing a clip) with whatever SDL_AUDIODRIVER
// selects; headless runs and tests use "dummy", a silent device that still mixes. When no device
// can be opened, audio becomes a no-op: clips load as silent placeholders, plays are counted and
// announced but make no sound, and the volume is still kept, so code that reads it back works
// the same everywhere. Main thread.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Event.h"

struct Mix_Chunk;

namespace engine {

// A decoded sound (WAV or OGG Vorbis) ready to play.
class AudioClip {
public:
    // Throws FileNotFoundException for a missing file, ArgumentException when the device is
    // open and the file is not a sound it can decode.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::filesystem::path& Source() const { return _source; }
    // False for the silent placeholder made while no device is open.
    bool IsAudible() const { return _chunk != nullptr; }
    double LengthSeconds() const { return _length; }

private:
    AudioClip(std::filesystem::path source, Mix_Chunk* chunk, double length);
    friend class Audio;
    std::filesystem::path _source;
    Mix_Chunk* _chunk;
    double _length;
};

class Audio {
public:
    // Opens the device if it is not open yet; returns whether one is open.
    static bool EnsureOpen();
    static bool IsOpen();

    // Global volume 0..1 (clamped), applied to every sound; default 1. Takes effect at once,
    // also for sounds already playing.
    static void SetVolume(float volume);
    static float Volume();

    // Plays `clip` once on a free channel (plays overlap; with all channels busy the oldest
    // sound is cut). `volumeScale` 0..1 scales this play only.
    static void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    // Raised for every PlayOneShot, audible or not.
    static Event<const AudioClip&>& OnPlayOneShot();
    static uint64_t PlayCount();

    // Closes the device (tests; the process end closes it too). The volume is kept.
    static void Close();
};

}  // namespace engine

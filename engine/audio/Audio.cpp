/*
 * Keeps one mixer state for the process and plays decoded clips on SDL_mixer channels. Loading a
 * clip opens the device through EnsureOpen, whose recorded output format then gives the clip's
 * length. A play takes a channel, sets that channel's volume and raises the event; without an open
 * device only the count and the event remain. Close clears the flags, so a later load tries the
 * device again.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"

namespace engine {
namespace {

struct MixerState {
    bool Open = false;
    bool Tried = false;  // a failed open is not retried every play
    float Volume = 1;
    uint64_t Plays = 0;
    int Frequency = 0;
    Uint16 Format = 0;
    int OutputChannels = 0;
};

MixerState& Mixer() {
    static MixerState state;
    return state;
}

void ApplyVolume() {
    // Maps 0..1 onto the mixer's integer range: with a maximum of 128, 0.5 becomes 64. Does
    // nothing while closed, since EnsureOpen calls it again after opening.
    if (Mixer().Open) Mix_MasterVolume(static_cast<int>(std::lround(Mixer().Volume * MIX_MAX_VOLUME)));
}

}  // namespace

AudioClip::AudioClip(std::filesystem::path source, Mix_Chunk* chunk, double length)
    : _source(std::move(source)), _chunk(chunk), _length(length) {}

AudioClip::~AudioClip() {
    // Halts the channels still playing it first (when the device is open).
    if (_chunk) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) ThrowForErrno(ENOENT, "Loading sound", file.string());
    // A clip made here keeps its null chunk for life, so it stays silent even if a device opens
    // later.
    if (!Audio::EnsureOpen()) return std::shared_ptr<AudioClip>(new AudioClip(file, nullptr, 0));
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) throw ArgumentException("Not a sound: '" + file.string() + "': " + Mix_GetError());
    const MixerState& s = Mixer();
    // The chunk is already converted to the output format, so its byte count is divided by the
    // device's frame size: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, and 176400 bytes at 44100 Hz
    // last 1 second.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(s.Format) / 8 * s.OutputChannels;
    double length =
        bytesPerFrame > 0 && s.Frequency > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / s.Frequency : 0;
    return std::shared_ptr<AudioClip>(new AudioClip(file, chunk, length));
}

bool Audio::EnsureOpen() {
    MixerState& s = Mixer();
    if (s.Open || s.Tried) return s.Open;
    s.Tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio subsystem, sounds are silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: no audio device, sounds are silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(16);
    Mix_QuerySpec(&s.Frequency, &s.Format, &s.OutputChannels);
    s.Open = true;
    ApplyVolume();
    return true;
}

bool Audio::IsOpen() { return Mixer().Open; }

void Audio::SetVolume(float volume) {
    // NaN would pass through std::clamp unchanged, so it is turned into silence first.
    Mixer().Volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

float Audio::Volume() { return Mixer().Volume; }

Event<const AudioClip&>& Audio::OnPlayOneShot() {
    static Event<const AudioClip&> event;
    return event;
}

uint64_t Audio::PlayCount() { return Mixer().Plays; }

void Audio::PlayOneShot(const AudioClip& clip, float volumeScale) {
    ++Mixer().Plays;
    if (clip._chunk && Mixer().Open) {
        int channel = Mix_PlayChannel(-1, clip._chunk, 0);
        if (channel < 0) {
            // No channel was free: the longest-playing one is halted and reused.
            int oldest = Mix_GroupOldest(-1);
            if (oldest >= 0) {
                Mix_HaltChannel(oldest);
                channel = Mix_PlayChannel(oldest, clip._chunk, 0);
            }
        }
        // Set on each play, because a channel keeps the volume of the sound before it.
        if (channel >= 0)
            Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volumeScale, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    }
    RunGuarded("sound played event", [&] { OnPlayOneShot().Invoke(clip); });
}

void Audio::Close() {
    MixerState& s = Mixer();
    if (s.Open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.Open = false;
    s.Tried = false;
}

}  // namespace engine

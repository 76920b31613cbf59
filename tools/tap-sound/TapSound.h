#pragma once
// TapSound: the click a tap plays, synthesized instead of recorded: a few milliseconds of a
// falling tone with a soft noise transient at its start, under an envelope that opens in under a
// millisecond and decays exponentially, so it reads as a light "tick" and never as a beep.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tapsound {

inline constexpr int SampleRate = 44100;  // samples per second, mono

// The click as signed 16-bit samples, `seconds` long (default 0.045 s). Deterministic.
std::vector<std::int16_t> Synthesize(double seconds = 0.045);

// A canonical PCM WAV file (RIFF, 16-bit mono) of `samples`; throws std::runtime_error when the
// file cannot be written.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples);

}  // namespace tapsound

#include "tap-sound/TapSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace tapsound {

std::vector<std::int16_t> Synthesize(double seconds) {
    const int count = static_cast<int>(seconds * SampleRate);
    std::vector<std::int16_t> samples(static_cast<size_t>(count));
    // A small linear-congruential noise source: the same click on every build.
    std::uint32_t noise = 0x2545F491u;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        // The tone falls from 2.2 kHz to 900 Hz within the first 20 ms.
        const double frequency = 900 + 1300 * std::exp(-t / 0.006);
        phase += 2 * std::numbers::pi * frequency / SampleRate;
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        const double attack = std::min(1.0, t / 0.0006);
        const double body = std::exp(-t / 0.009);
        const double transient = std::exp(-t / 0.0015);
        double value = attack * (0.55 * body * std::sin(phase) + 0.3 * transient * white);
        // The last 3 ms fade to silence so that the end never clicks on its own.
        const double tail = (seconds - t) / 0.003;
        if (tail < 1) value *= std::max(0.0, tail);
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32000));
    }
    return samples;
}

namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);  // format chunk size
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, SampleRate, 4);
    Put(out, SampleRate * 2, 4);  // bytes per second
    Put(out, 2, 2);               // block align
    Put(out, 16, 2);              // bits per sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (std::int16_t sample : samples) Put(out, static_cast<std::uint16_t>(sample), 2);
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace tapsound

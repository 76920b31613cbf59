#pragma once
// Small float helpers shared by the engine and the app.

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Approximate equality of floats: the difference is below a tiny relative tolerance (1e-6 of
// the larger magnitude), or below a few denormals near zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/platform/random.h"

// The game's random draws, all from the process-wide 48-bit generator.
namespace game_random {

// A fresh non-negative 31-bit integer.
inline uint32_t next31() { return eng::globalRandom().next31(); }

// Uniform in [a, b): a + n / (2^31 / (b - a)), in single precision.
inline float uniform(float a, float b) {
    const float n = static_cast<float>(next31());
    return a + n / (2147483648.0f / (b - a));
}

// A fraction in [0, 1): n / 2^31.
inline float fraction() { return static_cast<float>(next31()) / 2147483648.0f; }

// One chance in k.
inline bool oneIn(uint32_t k) { return k != 0 && next31() % k == 0; }

// A choice among k values, 0 .. k-1.
inline uint32_t choice(uint32_t k) { return k == 0 ? 0 : next31() % k; }

}  // namespace game_random

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

// Resamples interleaved signed 16-bit frames by linear interpolation so that, played at the original
// rate, the sound is `pitch` times higher and 1/pitch times as long. Output frame i samples the input at
// frame position i * pitch, up to and including the last input frame. pitch must be positive.
std::vector<int16_t> resampleForPitch(std::span<const int16_t> interleaved, int channels, double pitch);

}  // namespace eng

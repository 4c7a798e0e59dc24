/*
 * Walks the output frames, maps each back to a fractional input position and blends the two input
 * frames around it, channel by channel.
 */
#include "engine/audio/pcm_resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

std::vector<int16_t> resampleForPitch(std::span<const int16_t> interleaved, int channels, double pitch) {
    // The negated test refuses a NaN pitch too.
    if (channels <= 0 || !(pitch > 0.0)) return {};
    const auto width = static_cast<std::size_t>(channels);
    const std::size_t inFrames = interleaved.size() / width;
    if (inFrames == 0) return {};

    const std::size_t lastFrame = inFrames - 1;
    // Five input frames at pitch 2 give floor(4 / 2) + 1 = 3 output frames, sampled at 0, 2 and 4.
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(lastFrame) / pitch)) + 1;
    std::vector<int16_t> out(outFrames * width);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * pitch;
        const std::size_t before = std::min(static_cast<std::size_t>(position), lastFrame);
        // The last frame has no successor, so it is blended with itself.
        const std::size_t after = std::min(before + 1, lastFrame);
        const double fraction = position - static_cast<double>(before);
        for (std::size_t c = 0; c < width; ++c) {
            const double a = interleaved[before * width + c];
            const double b = interleaved[after * width + c];
            out[i * width + c] = static_cast<int16_t>(std::lround(a + (b - a) * fraction));
        }
    }
    return out;
}

}  // namespace eng

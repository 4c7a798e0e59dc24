/*
 * These tests pin down resampling of 16-bit PCM by a pitch factor, where a higher pitch gives
 * fewer frames. They feed small hand-made signals to resampleForPitch and compare each sample
 * exactly, covering interpolation, interleaved channels, full-range values and unusable arguments.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/pcm_resample.h"

namespace {

using eng::resampleForPitch;

// The last value, (frames - 1) * step, must fit in 16 bits for the ramp to stay straight.
std::vector<int16_t> ramp(int frames, int step) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) samples.push_back(static_cast<int16_t>(i * step));
    return samples;
}

TEST(ResampleForPitch, MonoRampIsInterpolatedExactly) {
    struct Case {
        double pitch;
        std::vector<int16_t> expected;
    };
    const std::vector<int16_t> input = ramp(5, 100);  // 0 100 200 300 400
    // Output frame n is read at input position n * pitch, stopping after the last input frame. At
    // pitch 1.5 the positions are 0, 1.5 and 3, giving 0, 150 and 300; the next, 4.5, lies beyond
    // frame 4.
    const Case cases[] = {
        {1.0, {0, 100, 200, 300, 400}},
        {2.0, {0, 200, 400}},
        {0.5, {0, 50, 100, 150, 200, 250, 300, 350, 400}},
        {1.5, {0, 150, 300}},
        {3.0, {0, 300}},
        {10.0, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resampleForPitch(input, 1, c.pitch), c.expected) << "pitch " << c.pitch;
    }
}

TEST(ResampleForPitch, StereoChannelsStayApart) {
    // Left rises, right falls; frames interleave left, right.
    const std::vector<int16_t> input = {0, 1000, 100, 900, 200, 800};
    EXPECT_EQ(resampleForPitch(input, 2, 0.5),
              (std::vector<int16_t>{0, 1000, 50, 950, 100, 900, 150, 850, 200, 800}));
}

TEST(ResampleForPitch, ExtremesDoNotOverflow) {
    // The midpoints are -0.5, rounded away from zero.
    const std::vector<int16_t> input = {INT16_MIN, INT16_MAX, INT16_MIN};
    // Neighbouring samples differ by 65535, which does not fit in 16 bits, so the interpolation
    // needs a wider type.
    EXPECT_EQ(resampleForPitch(input, 1, 0.5),
              (std::vector<int16_t>{INT16_MIN, -1, INT16_MAX, -1, INT16_MIN}));
}

TEST(ResampleForPitch, DegenerateInputGivesNothing) {
    const std::vector<int16_t> some = ramp(4, 1);
    EXPECT_TRUE(resampleForPitch({}, 1, 1.5).empty());
    EXPECT_TRUE(resampleForPitch(some, 0, 1.5).empty());
    EXPECT_TRUE(resampleForPitch(some, 1, 0.0).empty());
    EXPECT_TRUE(resampleForPitch(some, 1, -1.0).empty());
    EXPECT_TRUE(resampleForPitch(some, 8, 1.0).empty());  // fewer samples than one frame
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/rounding.h"

namespace {

// The values where a rounding shortcut goes wrong: just below and above every half, the halves
// themselves, and the largest floats below one half and below a whole number.
TEST(RoundNonNegativeTest, AgreesWithLroundAtHalvesAndTheirNeighbours) {
    const float cases[] = {0.0f,
                           std::nextafter(0.5f, 0.0f),
                           0.5f,
                           std::nextafter(0.5f, 1.0f),
                           std::nextafter(1.0f, 0.0f),
                           1.5f,
                           2.5f,
                           127.5f,
                           std::nextafter(254.5f, 0.0f),
                           254.5f,
                           std::nextafter(254.5f, 255.0f),
                           255.0f,
                           8388607.5f,
                           16777216.0f,
                           std::numeric_limits<float>::denorm_min()};
    for (float v : cases) EXPECT_EQ(eng::roundNonNegative(v), std::lround(v)) << v;
}

// Every float a colour or opacity step can give, from 0 to 256, in steps of 2^-14, with its
// neighbours on both sides.
TEST(RoundNonNegativeTest, AgreesWithLroundOverTheColourRange) {
    int mismatches = 0;
    for (int i = 0; i <= 256 * 16384; ++i) {
        const float v = static_cast<float>(i) / 16384.0f;
        for (float w : {std::nextafter(v, 0.0f), v, std::nextafter(v, 300.0f)})
            if (eng::roundNonNegative(w) != std::lround(w)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace

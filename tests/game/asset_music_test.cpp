// The generated music: long enough not to tire in a session, and each loop meets itself at
// silence, so its turn is not heard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "support/pcm_wav.h"
#include "support/test_assets.h"

namespace {

using test_support::Pcm;
using test_support::readWav;

TEST(AssetMusic, LoopsAreLongEnoughAndMeetThemselvesAtSilence) {
    struct Case {
        const char* file;
        double atLeastSeconds;
    };
    // The background plays on every screen outside boss waves; the boss theme only in one wave.
    const Case cases[] = {{"bgmusic.wav", 120.0}, {"boss_battle.wav", 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Pcm pcm = readWav(std::string(testAssetDir()) + "/" + c.file);
        ASSERT_EQ(pcm.channels, 2);
        EXPECT_GE(pcm.seconds(), c.atLeastSeconds);
        // The last frames and the first are all but silent: nothing rings over the loop point,
        // and what starts there starts from silence.
        const std::size_t n = pcm.samples.size();
        ASSERT_GT(n, 8u);
        EXPECT_LE(std::abs(pcm.samples[0]), 64);
        EXPECT_LE(std::abs(pcm.samples[1]), 64);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_LE(std::abs(pcm.samples[n - 1 - i]), 64) << "sample " << n - 1 - i;
    }
}

// A long loop made of one short loop repeated would pass the length check and still tire: each
// quarter of the piece must differ clearly from the first, sample against sample.
TEST(AssetMusic, LoopsDoNotRepeatOneShortPhrase) {
    for (const char* file : {"bgmusic.wav", "boss_battle.wav"}) {
        SCOPED_TRACE(file);
        const Pcm pcm = readWav(std::string(testAssetDir()) + "/" + file);
        const std::size_t quarter = pcm.samples.size() / 4;
        ASSERT_GT(quarter, 0u);
        double energy = 0;
        for (std::size_t i = 0; i < quarter; ++i) energy += double(pcm.samples[i]) * pcm.samples[i];
        for (std::size_t q = 1; q < 4; ++q) {
            double difference = 0;
            for (std::size_t i = 0; i < quarter; ++i) {
                const double d = double(pcm.samples[q * quarter + i]) - pcm.samples[i];
                difference += d * d;
            }
            // An exact repeat gives 0; different music gives about the two parts' energies summed.
            EXPECT_GT(difference, 0.5 * energy) << "quarter " << q;
        }
    }
}

}  // namespace

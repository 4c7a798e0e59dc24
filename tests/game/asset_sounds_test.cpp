// The generated sound effects, measured: each is mono at the pack's rate, as long as its use
// allows, set to its level without clipping, struck or swelled in and dying away, and never a
// plain square beep (a waveform that sits at its peak).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/pcm_wav.h"
#include "support/test_assets.h"

namespace {

using test_support::Pcm;
using test_support::readWav;

constexpr double kFullScale = 32768.0;
constexpr double kWindowSeconds = 0.005;

// The RMS level of each 5 ms window, in full-scale units.
std::vector<double> windowLevels(const Pcm& pcm) {
    const auto window = static_cast<std::size_t>(kWindowSeconds * pcm.rate);
    std::vector<double> levels;
    for (std::size_t at = 0; at + window <= pcm.samples.size(); at += window) {
        double energy = 0;
        for (std::size_t i = at; i < at + window; ++i) energy += double(pcm.samples[i]) * pcm.samples[i];
        levels.push_back(std::sqrt(energy / static_cast<double>(window)) / kFullScale);
    }
    return levels;
}

struct Effect {
    const char* file;
    double shortest, longest;  // seconds
    double attackBy;           // seconds until the level first reaches half its loudest
};

// A shot or a hit is heard at once and lasts no longer than the pace it repeats at; the engine,
// the special laser and the big monster swell in.
const Effect kEffects[] = {
    {"alienhit.wav", 0.1, 0.3, 0.01},
    {"monsterbig.wav", 0.5, 1.2, 0.15},
    {"monstermedium.wav", 0.3, 0.7, 0.05},
    {"monstersmallmany.wav", 0.3, 0.6, 0.05},
    {"weaponlaser.wav", 0.15, 0.35, 0.01},
    {"rocket.wav", 0.4, 0.8, 0.05},
    {"weaponmachingun.wav", 0.06, 0.15, 0.01},
    {"rocketexplode.wav", 0.8, 1.5, 0.02},
    {"laserhit.wav", 0.06, 0.2, 0.01},
    {"gameover.wav", 1.5, 3.0, 0.05},
    {"thrust.wav", 0.3, 0.7, 0.1},
    {"meat.wav", 0.15, 0.4, 0.02},
    {"coin.wav", 0.3, 0.7, 0.01},
    {"button.wav", 0.03, 0.1, 0.005},
    {"error.wav", 0.2, 0.5, 0.02},
    {"nuclear.wav", 1.0, 2.0, 0.05},
    {"specialLaser.wav", 0.8, 1.5, 0.15},
    {"powerup.wav", 0.3, 0.7, 0.02},
};

TEST(AssetSounds, EveryEffectIsSetToItsLevelStruckAndDyingAway) {
    for (const Effect& e : kEffects) {
        SCOPED_TRACE(e.file);
        const Pcm pcm = readWav(std::string(testAssetDir()) + "/" + e.file);
        ASSERT_EQ(pcm.channels, 1);
        ASSERT_EQ(pcm.rate, 44100);
        EXPECT_GE(pcm.seconds(), e.shortest);
        EXPECT_LE(pcm.seconds(), e.longest);
        ASSERT_FALSE(pcm.samples.empty());

        int peak = 0;
        for (const std::int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
        // Clear of full scale, so that nothing clips, and loud enough to be heard in a battle.
        EXPECT_LE(peak, int(0.97 * kFullScale));
        EXPECT_GE(peak, int(0.5 * kFullScale));

        // A square wave, or a sound clipped flat, spends a large share of its samples at its peak;
        // an enveloped, filtered sound touches it only now and then.
        const auto atPeak = std::count_if(pcm.samples.begin(), pcm.samples.end(),
                                          [&](std::int16_t s) { return std::abs(int(s)) >= 0.98 * peak; });
        EXPECT_LE(double(atPeak), 0.01 * double(pcm.samples.size())) << "samples at the peak";

        // Centred on 0: an offset wastes headroom and thumps when the sound starts and stops.
        double sum = 0;
        for (const std::int16_t v : pcm.samples) sum += v;
        EXPECT_LE(std::abs(sum / double(pcm.samples.size())), 0.02 * peak) << "offset";

        // It starts and stops at silence: no click at either end.
        EXPECT_LE(std::abs(int(pcm.samples.front())), 64);
        EXPECT_LE(std::abs(int(pcm.samples.back())), 64);

        const std::vector<double> levels = windowLevels(pcm);
        ASSERT_GE(levels.size(), 10u);
        const double loudest = *std::max_element(levels.begin(), levels.end());
        // Loud enough beside the others (above -14 dBFS at its loudest), and not a wall of sound.
        EXPECT_GE(20 * std::log10(loudest), -14.0);
        EXPECT_LE(20 * std::log10(loudest), -2.0);

        const auto firstHalf =
            std::find_if(levels.begin(), levels.end(), [&](double l) { return l >= 0.5 * loudest; });
        EXPECT_LE(double(firstHalf - levels.begin()) * kWindowSeconds, e.attackBy) << "attack";

        // Its last tenth has died away well below its loudest: it decays instead of stopping.
        const std::size_t tenth = std::max<std::size_t>(1, levels.size() / 10);
        double tail = 0;
        for (std::size_t i = levels.size() - tenth; i < levels.size(); ++i) tail += levels[i];
        EXPECT_LE(tail / double(tenth), 0.3 * loudest) << "decay";

        // Most of its length is heard: the pack carries no silent tail.
        const auto heard =
            std::count_if(levels.begin(), levels.end(), [&](double l) { return l >= 0.05 * loudest; });
        EXPECT_GE(double(heard), 0.5 * double(levels.size())) << "heard part";
    }
}

}  // namespace

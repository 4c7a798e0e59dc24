// The generated music: long enough not to tire in a session, and each loop meets itself at
// silence, so its turn is not heard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_assets.h"

namespace {

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;  // interleaved
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

std::uint32_t little(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// A 16-bit PCM WAV file, chunk by chunk; empty when it is not one.
Pcm readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pcm pcm;
    if (d.size() < 12 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return pcm;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        const std::string id = d.substr(at, 4);
        const std::uint32_t size = little(d, at + 4, 4);
        if (id == "fmt ") {
            if (little(d, at + 8, 2) != 1 || little(d, at + 22, 2) != 16) return {};
            pcm.channels = static_cast<int>(little(d, at + 10, 2));
            pcm.rate = static_cast<int>(little(d, at + 12, 4));
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size && at + 9 + i < d.size(); i += 2)
                pcm.samples.push_back(static_cast<std::int16_t>(little(d, at + 8 + i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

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

#pragma once
// The pack's WAV files read back as 16-bit samples, for the tests that measure the sounds.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;  // interleaved
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0; }
};

inline std::uint32_t little(const std::string& s, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// A 16-bit PCM WAV file, chunk by chunk; empty when it is not one.
inline Pcm readWav(const std::string& path) {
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

}  // namespace test_support

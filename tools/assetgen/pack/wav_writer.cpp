/*
 * Builds a complete WAV file in memory: a 44-byte header written field by field through two
 * little-endian helpers, then the samples as signed 16-bit integers in the order given.
 */
#include "pack/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace assetgen {
namespace {

void putLittle16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void putLittle32(std::string& out, std::uint32_t v) {
    // Low half first, so 0x00010203 goes out as the bytes 03 02 01 00.
    putLittle16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    putLittle16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string encodeWav(const std::vector<float>& samples, int channels, int sampleRate) {
    if (channels < 1 || channels > 2 || samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("wav: bad channel layout");
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 + data - 8.
    putLittle32(out, 36 + dataBytes);
    out += "WAVE";
    out += "fmt ";
    putLittle32(out, 16);
    putLittle16(out, 1);  // PCM
    putLittle16(out, static_cast<std::uint16_t>(channels));
    putLittle32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    putLittle32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));
    putLittle16(out, static_cast<std::uint16_t>(channels * 2));
    putLittle16(out, 16);
    out += "data";
    putLittle32(out, dataBytes);
    for (float s : samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1.0 inside the int16 range; -1.0 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
        putLittle16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace assetgen
